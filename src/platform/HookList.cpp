/*
 * Keeps components sorted by a unique order number, which Find relies on for its binary search.
 * Outside a walk, additions gather unsorted in a waiting list until Settle merges them; during a
 * walk they go straight into place. Removal only empties an entry, so positions hold until Settle
 * closes the gaps.
 */
#include "platform/HookList.h"

#include <algorithm>

namespace {
bool Before(const auto& a, const auto& b) {
    return a.order < b.order;
}
} // namespace

std::size_t HookList::Find(std::uint64_t order) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return std::size_t(it - _entries.begin());
}

void HookList::Add(Component& component, std::uint64_t order) {
    std::size_t at = Find(order);
    if (at < _entries.size() && _entries[at].order == order) {
        _entries[at].component = &component; // back before its removal was dropped
        return;
    }
    if (!_walking) {
        _incoming.push_back({order, &component});
        return;
    }
    _entries.insert(_entries.begin() + std::ptrdiff_t(at), Entry{order, &component});
    // Keeps the cursor on the same entry: with the cursor at 3, an insertion at 2 or 3 moves that
    // entry to 4.
    if (at <= _cursor) ++_cursor;
}

void HookList::Remove(Component& component, std::uint64_t order) {
    std::size_t at = Find(order);
    if (at < _entries.size() && _entries[at].order == order) {
        // The order number stays, so the list remains sorted and Add can refill the entry.
        _entries[at].component = nullptr;
        _holes = true;
        return;
    }
    // Not merged yet, so it may still be waiting; that list is unsorted and is searched by
    // component.
    std::erase_if(_incoming, [&](const Entry& e) { return e.component == &component; });
}

// Must run between walks, since it moves entries without adjusting the cursor.
void HookList::Settle() {
    if (_holes) {
        std::erase_if(_entries, [](const Entry& e) { return !e.component; });
        _holes = false;
    }
    if (_incoming.empty()) return;
    std::sort(_incoming.begin(), _incoming.end(), Before<Entry, Entry>);
    // When the new orders all come after the old, appending is enough: 1, 5 then 7, 9. A new 3
    // needs the merge.
    if (_entries.empty() || _entries.back().order < _incoming.front().order) {
        _entries.insert(_entries.end(), _incoming.begin(), _incoming.end());
    } else {
        _merged.clear();
        std::merge(_entries.begin(), _entries.end(), _incoming.begin(), _incoming.end(),
                   std::back_inserter(_merged), Before<Entry, Entry>);
        // Swapping leaves the old storage in _merged for the next merge to reuse.
        _entries.swap(_merged);
    }
    _incoming.clear();
}
