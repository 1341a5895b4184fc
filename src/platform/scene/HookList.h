#pragma once
// The components that get one per-frame hook (OnStart, OnUpdate, OnFixedUpdate), kept in the order
// they joined the engine. Components are added when they go live and removed when they stop, also
// while the list is being walked: one added during a walk is reached in it if it sorts after the
// current place, one removed is not reached any more.
#include <cstdint>
#include <vector>

class Component;

class HookList {
public:
    void Add(Component& component, std::uint64_t order);
    void Remove(Component& component, std::uint64_t order);
    // Room for `components` entries, so that up to that many joining and settling allocate nothing:
    // pooled copies go live for the first time whenever play first needs that many.
    void Reserve(std::size_t components);
    bool Empty() const { return _entries.empty() && _incoming.empty(); }

    template <class Call>
    void Walk(Call call) {
        Settle();
        _walking = true;
        for (_cursor = 0; _cursor < _entries.size(); ++_cursor) {
            if (Component* c = _entries[_cursor].component) call(*c, _entries[_cursor].order);
        }
        _walking = false;
        // The start list empties itself as it is walked: its holes go now, so that the adds
        // before the next walk search a short list.
        DropHoles();
    }

private:
    struct Entry {
        std::uint64_t order;
        Component* component; // null: removed, dropped after the walk or at the next one
    };
    // Merges the components added since the last walk and drops the removed ones.
    void Settle();
    void DropHoles();
    static void MakeRoom(std::vector<Entry>& list, std::size_t room);
    std::size_t Find(std::uint64_t order) const;

    std::vector<Entry> _entries;
    std::vector<Entry> _incoming; // added outside a walk, not yet sorted in
    std::vector<Entry> _merged;   // scratch for Settle
    std::size_t _cursor = 0;
    bool _walking = false;
    bool _holes = false;
};
