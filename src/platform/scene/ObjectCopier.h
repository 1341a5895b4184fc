#pragma once
// Copies an object tree through the type table: names, tags, layers, active flags, placement, and
// every registered field of every component. References into the copied tree point to the copies.
#include <memory>
#include <vector>

class SceneObject;

class ObjectCopier {
public:
    // Every object of the copy, parents before children; the first is the root. Not in any scene.
    static std::vector<std::unique_ptr<SceneObject>> Copy(const SceneObject& original);
};
