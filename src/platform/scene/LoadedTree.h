#pragma once
// An object tree built outside the engine (read from a file, or made by code), not yet in any scene:
// the engine takes it whole, or the error says why there is none.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

struct LoadedTree {
    std::vector<std::unique_ptr<SceneObject>> objects; // every object, parents before children
    std::vector<SceneObject*> roots;
    std::string error;
    bool Ok() const { return error.empty(); }
};
