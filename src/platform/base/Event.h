#pragma once
// Multicast events raised synchronously in subscription order.
// Re-entry: a handler may subscribe or unsubscribe during a raise. One removed during a raise is not
// called afterwards in it; one added is first called by the next raise. Raising allocates nothing.
// `Listen` returns a Subscription that unsubscribes when it is reset or destroyed; it may outlive
// its event.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event;

// Empty arguments of the (sender, arguments) form.
struct EventArgs {
    static const EventArgs Empty;
};
inline const EventArgs EventArgs::Empty{};

namespace detail {
// What subscriptions see of their event. The event owns it and points it at itself; once the event
// is gone the subscriptions' weak references expire.
struct EventLink {
    void* event = nullptr;
    void (*unsubscribe)(void* event, SubscriptionId id) = nullptr;
};
} // namespace detail

// One handler's place on an event, owned by the listener. Move-only.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : _link(std::move(other._link)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _link = std::move(other._link);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Subscribed to an event that still exists.
    bool Active() const { return _id != 0 && !_link.expired(); }
    // Unsubscribes; nothing happens when the event is already gone.
    void Reset() {
        if (_id == 0) return;
        if (auto link = _link.lock()) link->unsubscribe(link->event, _id);
        _link.reset();
        _id = 0;
    }

private:
    template <class...>
    friend class Event;
    Subscription(std::weak_ptr<detail::EventLink> link, SubscriptionId id)
        : _link(std::move(link)), _id(id) {}

    std::weak_ptr<detail::EventLink> _link;
    SubscriptionId _id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions follow a moved event; the moved-from one starts empty.
    Event(Event&& other) noexcept { *this = std::move(other); }
    Event& operator=(Event&& other) noexcept {
        if (this == &other) return *this;
        _entries = std::move(other._entries);
        _spare = std::move(other._spare);
        _nextId = other._nextId;
        _depth = other._depth;
        _link = std::move(other._link);
        if (_link) _link->event = this;
        other._entries.clear();
        other._depth = 0;
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Reuses the entries of earlier unsubscriptions, so that subscribing again (a pooled object's
    // components on every spawn) allocates nothing for handlers small enough for std::function.
    SubscriptionId Subscribe(Handler handler) {
        Entry& entry = NewEntry();
        entry.handler = std::move(handler);
        entry.call = &CallHandler;
        return entry.id;
    }
    // A method is kept as it is, never in a std::function (a member pointer and its object do not
    // fit in one's own storage), so that subscribing it again allocates nothing.
    template <class T>
    SubscriptionId Subscribe(T* target, void (T::*method)(Args...)) {
        static_assert(sizeof method <= sizeof(Entry::method), "a member pointer larger than expected");
        Entry& entry = NewEntry();
        entry.target = target;
        std::memcpy(entry.method, &method, sizeof method);
        entry.call = &CallMethod<T>;
        return entry.id;
    }
    [[nodiscard]] Subscription Listen(Handler handler) { return {Link(), Subscribe(std::move(handler))}; }
    template <class T>
    [[nodiscard]] Subscription Listen(T* target, void (T::*method)(Args...)) {
        return {Link(), Subscribe(target, method)};
    }
    // Makes the handles' link and room for `listeners` subscriptions now, so that the first ones
    // allocate nothing: for an event whose listeners come with a pooled object's first spawn.
    void Reserve(std::size_t listeners) {
        Link();
        _entries.reserve(listeners);
        while (_entries.size() + _spare.size() < listeners)
            _spare.push_back(std::make_unique<Entry>());
        _spare.reserve(std::max(listeners, _entries.size() + _spare.size()));
    }
    // Unknown or zero ids are ignored.
    void Unsubscribe(SubscriptionId id) {
        for (auto& e : _entries)
            if (e->id == id && !e->removed) {
                e->removed = true;
                break;
            }
        Compact();
    }
    bool HasSubscribers() const {
        for (auto& e : _entries)
            if (!e->removed) return true;
        return false;
    }
    void Raise(Args... args) {
        ++_depth;
        const std::size_t n = _entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry* e = _entries[i].get();
            if (!e->removed) e->call(*e, args...);
        }
        --_depth;
        Compact();
    }
    void Clear() {
        for (auto& e : _entries)
            e->removed = true;
        Compact();
    }

private:
    struct MemberProbe;
    struct Entry {
        SubscriptionId id = 0;
        Handler handler;        // the handler form
        void* target = nullptr; // the method form: its object and the member pointer's bytes
        alignas(void (MemberProbe::*)()) unsigned char method[sizeof(void(MemberProbe::*)())];
        void (*call)(Entry&, Args...) = nullptr;
        bool removed = false;
    };
    static void CallHandler(Entry& e, Args... args) { e.handler(args...); }
    template <class T>
    static void CallMethod(Entry& e, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, e.method, sizeof method);
        (static_cast<T*>(e.target)->*method)(args...);
    }
    // The spare list is kept large enough for every entry, so unsubscribing never allocates.
    Entry& NewEntry() {
        std::unique_ptr<Entry> entry;
        if (!_spare.empty()) {
            entry = std::move(_spare.back());
            _spare.pop_back();
            entry->removed = false;
        } else {
            entry = std::make_unique<Entry>();
        }
        entry->id = ++_nextId;
        Entry& e = *entry;
        _entries.push_back(std::move(entry));
        const std::size_t all = _entries.size() + _spare.size();
        if (_spare.capacity() < all) _spare.reserve(std::max(all, 2 * _spare.capacity()));
        return e;
    }
    // Made on the first Listen, so events nobody listens to through a handle allocate nothing.
    const std::shared_ptr<detail::EventLink>& Link() {
        if (!_link) {
            _link = std::make_shared<detail::EventLink>();
            _link->event = this;
            _link->unsubscribe = [](void* event, SubscriptionId id) {
                static_cast<Event*>(event)->Unsubscribe(id);
            };
        }
        return _link;
    }
    void Compact() {
        if (_depth > 0) return;
        for (auto& e : _entries)
            if (e->removed) {
                e->handler = nullptr;
                e->target = nullptr;
                _spare.push_back(std::move(e));
            }
        std::erase(_entries, nullptr);
    }
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spare;
    SubscriptionId _nextId = 0;
    int _depth = 0;
    std::shared_ptr<detail::EventLink> _link;
};
