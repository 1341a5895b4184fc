#pragma once
// Holds the mesh that the MeshRenderer on the same object draws. Replacing `mesh` (even every
// frame) takes effect in the next drawn frame.
#include <memory>

#include "platform/scene/Component.h"
#include "platform/render/Mesh.h"

template <class T>
class TypeBuilder;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    static void Reflect(TypeBuilder<MeshFilter>& t);
};
