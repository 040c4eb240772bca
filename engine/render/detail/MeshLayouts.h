#pragma once
// Engine-private: the vertex layouts a mesh is drawn from. A faceted mesh repeats each corner
// once per triangle; these share what the shaders allow, so a renderer that draws on the CPU
// shades each vertex fewer times.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

struct ShadedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// The outline's pushed-out hull.
struct HullVertex {
    Vec3 position;
    Vec3 outlineNormal;
};

template <class Vertex>
struct MeshLayout {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// For flat shading: corners with the same position and uv share a vertex, and each triangle's
// last corner (the one flat outputs are taken from) carries the triangle's normal. Triangles
// keep their corners and winding, perhaps starting at another corner.
MeshLayout<ShadedVertex> FlatLayout(const Mesh& mesh);

// One vertex per position, with the mean of the normals that meet there, so the hull pushed
// out along them has no cracks at the edges.
MeshLayout<HullVertex> HullLayout(const Mesh& mesh);

}  // namespace engine
