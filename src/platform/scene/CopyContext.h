#pragma once
// The map from originals to copies while one object tree is copied, so that references into the
// tree point to the copies.
#include <unordered_map>

class Object;

class CopyContext {
public:
    // The copy of `original` when it lies in the copied tree, else `original` itself.
    Object* Map(Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? original : it->second;
    }
    void Add(const Object* original, Object* copy) { _map[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> _map;
};
