#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

// A multicast list of handlers. Handlers run in subscription order; a raise
// runs over a snapshot, so handlers added during it wait for the next raise and
// handlers removed during it still run in it. A handler is identified by its
// object and member function: adding one twice makes it run twice, removing
// takes the most recent, removing one that is not there does nothing.
template <typename... Args>
class Event {
public:
    template <typename T>
    void Add(T* object, void (T::*handler)(Args...))
    {
        entries_.push_back({Key::Of(object, handler), [object, handler](Args... args) {
                                (object->*handler)(args...);
                            }});
    }

    template <typename T>
    void Remove(T* object, void (T::*handler)(Args...))
    {
        const Key key = Key::Of(object, handler);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->key == key) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    // A free-standing handler (tests, tools); it stays until Clear().
    void Add(std::function<void(Args...)> handler) { entries_.push_back({Key{}, std::move(handler)}); }

    void Raise(Args... args) const
    {
        if (entries_.empty())
            return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot)
            entry.call(args...);
    }

    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Key {
        const void* object = nullptr;
        const std::type_info* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};

        template <typename T, typename M>
        static Key Of(T* object, M handler)
        {
            static_assert(sizeof(M) <= 2 * sizeof(void*), "member function pointer too large");
            Key key{object, &typeid(M), {}};
            std::memcpy(key.method.data(), &handler, sizeof(M));
            return key;
        }
        bool operator==(const Key& other) const
        {
            return object == other.object && type != nullptr && other.type != nullptr &&
                   *type == *other.type && method == other.method;
        }
    };
    struct Entry {
        Key key;
        std::function<void(Args...)> call;
    };

    std::vector<Entry> entries_;
};

} // namespace platform
