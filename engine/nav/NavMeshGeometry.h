#pragma once
// World-space triangles a navigation mesh is built from. A triangle is walkable ground when its
// normal, (b - a) x (c - a), points up within the build's max slope; every other triangle (box
// sides, steep ramps, faces pointing down) is solid and blocks. Scene sources add boxes; static
// collider meshes can be added as plain triangles.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavMeshGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle, into `vertices`

    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // The six faces of a box of `size` around `center`, both in the local space that
    // `localToWorld` maps to the world; faces wind outwards whatever the transform's handedness.
    void AddBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size);
    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
