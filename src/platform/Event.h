#pragma once
// Multicast events raised synchronously in subscription order.
// Re-entry: a handler may subscribe or unsubscribe during a raise. One removed during a raise is not
// called afterwards in it; one added is first called by the next raise. Raising allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using SubscriptionId = std::uint64_t;

// Empty arguments of the (sender, arguments) form.
struct EventArgs {
    static const EventArgs Empty;
};
inline const EventArgs EventArgs::Empty{};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Reuses the entries of earlier unsubscriptions, so that subscribing again (a pooled object's
    // components on every spawn) allocates nothing for handlers small enough for std::function.
    SubscriptionId Subscribe(Handler handler) {
        std::unique_ptr<Entry> entry;
        if (!_spare.empty()) {
            entry = std::move(_spare.back());
            _spare.pop_back();
            entry->removed = false;
        } else {
            entry = std::make_unique<Entry>();
        }
        entry->id = ++_nextId;
        entry->handler = std::move(handler);
        _entries.push_back(std::move(entry));
        return _nextId;
    }
    template <class T>
    SubscriptionId Subscribe(T* target, void (T::*method)(Args...)) {
        return Subscribe([target, method](Args... args) { (target->*method)(args...); });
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
            if (!e->removed) e->handler(args...);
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
    struct Entry {
        SubscriptionId id = 0;
        Handler handler;
        bool removed = false;
    };
    void Compact() {
        if (_depth > 0) return;
        for (auto& e : _entries)
            if (e->removed) {
                e->handler = nullptr;
                _spare.push_back(std::move(e));
            }
        std::erase(_entries, nullptr);
    }
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spare;
    SubscriptionId _nextId = 0;
    int _depth = 0;
};
