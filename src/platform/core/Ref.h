#pragma once
#include <memory>

namespace platform {

// The liveness flag shared by a scene object or component and every reference
// to it; the engine clears it when the target is destroyed.
using LifeToken = std::shared_ptr<bool>;

// A reference from one component to an object, component or transform that
// reads as empty once its target has been destroyed. Never keep raw pointers
// across frames; keep these.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), alive_(target ? target->Life() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

} // namespace platform
