#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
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
        // The key holds the object and the member function, so calling needs
        // no closure of its own and copying an entry allocates nothing.
        entries_.push_back({Key::Of(object, handler), &CallMember<T>, nullptr});
        MakeRoom();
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
    void Add(std::function<void(Args...)> handler)
    {
        frees_.push_back(std::make_unique<std::function<void(Args...)>>(std::move(handler)));
        entries_.push_back({Key{}, nullptr, frees_.back().get()});
        MakeRoom();
    }

    void Raise(Args... args) const
    {
        if (entries_.empty())
            return;
        // The snapshot goes into storage kept from raise to raise, one per
        // depth of raises of this event inside its own handlers. Its entries
        // are read through their buffer, which stays put when a deeper raise
        // grows the list of buffers.
        const Depth depth(*this);
        std::vector<Entry>& snapshot = snapshots_[depth.level];
        snapshot.assign(entries_.begin(), entries_.end());
        const Entry* entries = snapshot.data();
        for (std::size_t i = 0, n = snapshot.size(); i < n; ++i)
            entries[i].Call(args...);
    }

    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    void Clear()
    {
        entries_.clear();
        // A raise under way still calls the free-standing handlers it took:
        // they go when it ends.
        if (depth_ == 0)
            frees_.clear();
        else
            retired_ = frees_.size();
    }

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
    // Copied plainly into each raise's snapshot: a free-standing handler is
    // kept apart and pointed at.
    struct Entry {
        Key key;
        void (*member)(const Key&, Args...);        // for a handler of an object
        const std::function<void(Args...)>* free;  // for a free-standing one
        void Call(Args... args) const { member ? member(key, args...) : (*free)(args...); }
    };

    template <typename T>
    static void CallMember(const Key& key, Args... args)
    {
        void (T::*handler)(Args...);
        std::memcpy(&handler, key.method.data(), sizeof handler);
        (static_cast<T*>(const_cast<void*>(key.object))->*handler)(args...);
    }

    struct Depth {
        explicit Depth(const Event& e) : event(e), level(e.depth_++)
        {
            if (level == event.snapshots_.size())
                event.snapshots_.emplace_back();
        }
        ~Depth()
        {
            if (--event.depth_ == 0 && event.retired_ > 0) {
                const auto end = event.frees_.begin() + static_cast<std::ptrdiff_t>(event.retired_);
                event.frees_.erase(event.frees_.begin(), end);
                event.retired_ = 0;
            }
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        const Event& event;
        std::size_t level;
    };

    // The outermost raise's snapshot has room for every handler from the
    // start, so raising costs no allocation once the handlers are in.
    void MakeRoom()
    {
        if (snapshots_.empty())
            snapshots_.emplace_back();
        snapshots_.front().reserve(entries_.size());
    }

    std::vector<Entry> entries_;
    mutable std::vector<std::unique_ptr<std::function<void(Args...)>>> frees_;
    mutable std::size_t retired_ = 0;  // frees_ cleared during a raise, from the front
    mutable std::vector<std::vector<Entry>> snapshots_;
    mutable std::size_t depth_ = 0;
};

} // namespace platform
