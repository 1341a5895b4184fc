#pragma once
// Draws the mesh of the MeshFilter on its object, placed by the object's transform, with its
// material: the material's texture through the mesh's texture coordinates, coloured by the material
// and the mesh's vertex colours. A mesh whose indices do not fit its vertices is not drawn (one
// warning until it is fixed).
#include "platform/render/Renderer.h"

class MeshRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& t);
    void Draw(DrawList& list) override;

private:
    bool _warned = false;
};
