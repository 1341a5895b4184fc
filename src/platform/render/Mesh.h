#pragma once
// Triangles to draw: vertex positions (local to the object), three vertex indices per triangle,
// and texture coordinates (0..1, v up) and optional colours per vertex. Game code may build a new
// mesh every frame and hand it to a MeshFilter; data files can give one inline:
//   <mesh><vertices><item>0 0</item>...</vertices><triangles><item>0</item>...</triangles></mesh>
#include <string>
#include <vector>

#include "platform/base/Math.h"

template <class T>
class TypeBuilder;

class Mesh {
public:
    static constexpr bool IsRecord = true;

    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> uv;      // empty, or one per vertex
    std::vector<Color> colors; // empty, or one per vertex

    static void Reflect(TypeBuilder<Mesh>& t);

    void SetVertices(std::vector<Vec3> v) { vertices = std::move(v); }
    void SetTriangles(std::vector<int> t) { triangles = std::move(t); }
    void SetUVs(std::vector<Vec2> t) { uv = std::move(t); }
    void SetColors(std::vector<Color> c) { colors = std::move(c); }
    int VertexCount() const { return int(vertices.size()); }

    // Empty when the mesh can be drawn; otherwise what is wrong with it.
    std::string Problem() const;
};
