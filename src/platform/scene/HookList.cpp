#include "platform/scene/HookList.h"

#include <algorithm>

namespace {
constexpr auto ByOrder = [](const auto& a, const auto& b) { return a.order < b.order; };
} // namespace

std::size_t HookList::Find(std::uint64_t order) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return std::size_t(it - _entries.begin());
}

void HookList::Add(Component& component, std::uint64_t order) {
    if (!_walking) {
        // A removal still in the list as a hole is dropped before the incoming entries merge.
        _incoming.push_back({order, &component});
        return;
    }
    std::size_t at = Find(order);
    if (at < _entries.size() && _entries[at].order == order) {
        _entries[at].component = &component; // back before its removal was dropped
        return;
    }
    _entries.insert(_entries.begin() + std::ptrdiff_t(at), Entry{order, &component});
    if (at <= _cursor) ++_cursor;
}

void HookList::Remove(Component& component, std::uint64_t order) {
    // The walked entry itself (the start walk removes every component it starts) needs no search.
    std::size_t at =
        _walking && _cursor < _entries.size() && _entries[_cursor].order == order ? _cursor : Find(order);
    if (at < _entries.size() && _entries[at].order == order && _entries[at].component == &component) {
        _entries[at].component = nullptr;
        _holes = true;
        return;
    }
    // Mostly one that went live and dead again since the last walk: from the newest end.
    auto it = std::find_if(_incoming.rbegin(), _incoming.rend(),
                           [&](const Entry& e) { return e.component == &component; });
    if (it != _incoming.rend()) _incoming.erase(std::next(it).base());
}

void HookList::MakeRoom(std::vector<Entry>& list, std::size_t room) {
    // Written once now: reserving alone leaves fresh pages unmapped until play first reaches them,
    // and the first big chain of explosions took those page faults.
    const std::size_t size = list.size();
    list.reserve(room);
    list.resize(room);
    list.resize(size);
}

void HookList::Reserve(std::size_t components) {
    if (components <= std::min({_entries.capacity(), _incoming.capacity(), _merged.capacity()})) return;
    const std::size_t room = std::max(components, 2 * _entries.capacity());
    MakeRoom(_entries, room);
    MakeRoom(_incoming, room);
    MakeRoom(_merged, room);
}

void HookList::DropHoles() {
    if (!_holes) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.component; });
    _holes = false;
}

void HookList::Settle() {
    DropHoles();
    if (_incoming.empty()) return;
    // Components that start together join the update lists in order.
    if (!std::is_sorted(_incoming.begin(), _incoming.end(), ByOrder))
        std::sort(_incoming.begin(), _incoming.end(), ByOrder);
    if (_entries.empty() || _entries.back().order < _incoming.front().order) {
        _entries.insert(_entries.end(), _incoming.begin(), _incoming.end());
    } else {
        _merged.clear();
        std::merge(_entries.begin(), _entries.end(), _incoming.begin(), _incoming.end(),
                   std::back_inserter(_merged), ByOrder);
        _entries.swap(_merged);
    }
    _incoming.clear();
}
