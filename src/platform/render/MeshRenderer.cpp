/*
 * Turns the mesh of the neighbouring MeshFilter into triangles in the draw list. Draw validates
 * the mesh, measures it in local units and in target pixels, then emits each vertex with its
 * shaded colour, followed by the indices. The local height places the material's gradient, and the
 * pixel size chooses the texture's scale.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Sprite.h"
#include "platform/render/detail/Shading.h"

namespace {
// Starts inside out, so the first point added sets both corners.
struct Bounds {
    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    Vec2 Size() const { return max - min; }
};

// Takes the larger ratio so neither axis lacks detail: a 50x50 picture on a mesh covering 200x100
// pixels is requested at scale 4.
DrawTexture MeshTexture(DrawList& list, const Material* material, Vec2 pixelSize) {
    if (!material || !material->texture || material->texture->IsEmpty()) return {};
    const Sprite& picture = *material->texture;
    float pixelScale = std::max(pixelSize.x / picture.Width(), pixelSize.y / picture.Height());
    return list.SpriteTexture(picture, pixelScale);
}
} // namespace

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>&) {}

void MeshRenderer::Draw(DrawList& list) {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->triangles.empty()) return;
    const Mesh& mesh = *filter->mesh;
    // The loops below index the colours and coordinates by vertex without checks, so they rely on
    // this test.
    if (std::string problem = mesh.Problem(); !problem.empty()) {
        if (!_warned)
            Log::Warning("Cannot draw the mesh of '" + GetSceneObject().GetName() + "': " + problem);
        _warned = true;
        return;
    }
    _warned = false;
    Affine2D toPixels = list.WorldView() * DrawList::LocalToWorld(GetTransform());
    Bounds local, pixels;
    for (const Vec3& v : mesh.vertices) {
        local.Add(v.XY());
        pixels.Add(toPixels.Apply(v.XY()));
    }
    DrawTexture texture = MeshTexture(list, material.get(), pixels.Size());
    detail::Shading shading(material.get(), Color{});
    float height = local.Size().y;
    int first = list.BeginTriangles(texture);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vec2 p = mesh.vertices[i].XY();
        // 0 at the mesh's lowest point and 1 at its highest; a mesh with no height takes the
        // bottom colour instead of dividing by zero.
        Color c = shading.At(height > 0 ? (p.y - local.min.y) / height : 0.f);
        if (!mesh.colors.empty()) c = detail::Shading::Multiply(c, mesh.colors[i]);
        // Mesh v runs up and texture v runs down, hence the flip.
        Vec2 uv = mesh.uv.empty() ? Vec2{} : Vec2{mesh.uv[i].x, 1 - mesh.uv[i].y};
        list.Vertex(toPixels.Apply(p), DrawList::ToRgba8(c), uv);
    }
    // Mesh indices count from 0, so each is shifted by where this mesh's vertices begin in the
    // list.
    for (int index : mesh.triangles)
        list.Index(first + index);
}
