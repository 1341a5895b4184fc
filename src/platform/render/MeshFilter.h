#pragma once
// Holds the mesh that the MeshRenderer on the same object draws. Replacing `mesh` (even every
// frame) takes effect in the next drawn frame.
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    static void Reflect(TypeBuilder<MeshFilter>& t);
};
