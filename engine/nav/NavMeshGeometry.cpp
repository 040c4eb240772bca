#include "engine/nav/NavMeshGeometry.h"

#include <array>

namespace engine {

namespace {

// Corner i of a box has its x, y, z on the positive side when bit 0, 1, 2 is set.
constexpr std::array<std::array<int, 4>, 6> kFaces{{
    {0, 2, 6, 4},  // -x
    {1, 3, 7, 5},  // +x
    {0, 1, 5, 4},  // -y
    {2, 3, 7, 6},  // +y
    {0, 1, 3, 2},  // -z
    {4, 5, 7, 6},  // +z
}};

}  // namespace

void NavMeshGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
}

void NavMeshGeometry::AddBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        Vec3 local = center + 0.5f * Vec3((i & 1) ? size.x : -size.x, (i & 2) ? size.y : -size.y,
                                          (i & 4) ? size.z : -size.z);
        corners[i] = Vec3(localToWorld * Vec4(local, 1));
    }
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    for (size_t f = 0; f < kFaces.size(); ++f) {
        const auto& face = kFaces[f];
        Vec3 axis(0);
        axis[static_cast<int>(f / 2)] = (f % 2) ? 1.0f : -1.0f;
        Vec3 outwards = Vec3(localToWorld * Vec4(axis, 0));
        Vec3 normal =
            glm::cross(corners[face[1]] - corners[face[0]], corners[face[2]] - corners[face[0]]);
        // Wind every face outwards, whatever the corner order and a mirroring scale give. The
        // axis, not the face's offset from the middle, tells outwards: a flat box has none.
        bool flip = glm::dot(normal, outwards) < 0;
        int order[4] = {face[0], flip ? face[3] : face[1], face[2], flip ? face[1] : face[3]};
        indices.insert(indices.end(), {base + order[0], base + order[1], base + order[2]});
        indices.insert(indices.end(), {base + order[0], base + order[2], base + order[3]});
    }
}

}  // namespace engine
