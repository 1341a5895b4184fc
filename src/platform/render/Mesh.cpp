/*
 * Names a mesh's lists for data files and checks that they fit together before drawing.
 */
#include "platform/render/Mesh.h"

#include "platform/loading/TypeRegistry.h"

void Mesh::Reflect(TypeBuilder<Mesh>& t) {
    t.Field("vertices", &Mesh::vertices)
        .Field("triangles", &Mesh::triangles)
        .Field("uv", &Mesh::uv)
        .Field("colors", &Mesh::colors);
}

// Returns the first problem found. With 3 vertices the valid indices are 0 to 2, so an index of 3
// is reported. Empty coordinate or colour lists are accepted.
std::string Mesh::Problem() const {
    if (triangles.size() % 3 != 0) return "the triangle index count is not a multiple of 3";
    for (int index : triangles)
        if (index < 0 || index >= VertexCount())
            return "triangle index " + std::to_string(index) + " is outside the " +
                   std::to_string(VertexCount()) + " vertices";
    if (!uv.empty() && uv.size() != vertices.size())
        return "the texture coordinates do not match the vertices";
    if (!colors.empty() && colors.size() != vertices.size()) return "the colours do not match the vertices";
    return {};
}
