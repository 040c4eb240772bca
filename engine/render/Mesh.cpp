/*
 * Checks raw vertex data and turns it into immutable meshes. Create and Faceted both validate
 * before building, and both end in the constructor, which takes over the arrays, measures the
 * bounds and draws a new id. Create passes data without normals on to Faceted, which gives each
 * triangle its own corners so that neighbours share no normal.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {

bool IndicesValid(const std::vector<uint32_t>& indices, size_t vertexCount) {
    // No indices at all passes, even with no vertices, and yields an empty mesh.
    if (indices.size() % 3 != 0)
        return false;
    for (uint32_t i : indices) {
        if (i >= vertexCount)
            return false;
    }
    return true;
}

// Not math::Normalized: its epsilon would zero the faces of a millimetre-sized fragment.
Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    // The cross product's length is twice the triangle's area, so a triangle without area gets a
    // zero normal instead of a division by zero.
    Vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    return length > 0 ? n / length : Vec3(0);
}

uint64_t NextId() {
    static std::atomic<uint64_t> next{0};
    // Atomic, so meshes made on several threads still get different ids; the first is 1.
    return ++next;
}

}  // namespace

Mesh::Mesh(Token, std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
           std::vector<uint32_t> indices)
    : _positions(std::move(positions)),
      _normals(std::move(normals)),
      _uvs(std::move(uvs)),
      _indices(std::move(indices)),
      _id(NextId()) {
    // With no vertex there is no corner to start from, so the bounds keep their default.
    if (_positions.empty())
        return;
    Vec3 min = _positions.front(), max = _positions.front();
    for (const Vec3& p : _positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    _bounds = Bounds::FromMinMax(min, max);
}

std::shared_ptr<const Mesh> Mesh::Create(std::vector<Vec3> positions, std::vector<Vec3> normals,
                                         std::vector<Vec2> uvs, std::vector<uint32_t> indices) {
    // Taken before the arrays are moved away below.
    size_t n = positions.size();
    if ((!normals.empty() && normals.size() != n) || (!uvs.empty() && uvs.size() != n))
        return nullptr;
    if (!IndicesValid(indices, n))
        return nullptr;
    // Faceted copies what it needs, so its mesh may have more vertices than `positions`, or fewer
    // if some are not indexed.
    if (normals.empty())
        return Faceted(positions, indices, uvs);
    if (uvs.empty())
        uvs.assign(n, Vec2(0));
    return std::make_shared<const Mesh>(Token{}, std::move(positions), std::move(normals),
                                        std::move(uvs), std::move(indices));
}

std::shared_ptr<const Mesh> Mesh::Faceted(const std::vector<Vec3>& positions,
                                          const std::vector<uint32_t>& indices,
                                          const std::vector<Vec2>& uvs) {
    if (!uvs.empty() && uvs.size() != positions.size())
        return nullptr;
    if (!IndicesValid(indices, positions.size()))
        return nullptr;
    std::vector<Vec3> p, n;
    std::vector<Vec2> t;
    std::vector<uint32_t> out;
    p.reserve(indices.size());
    n.reserve(indices.size());
    t.reserve(indices.size());
    out.reserve(indices.size());
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vec3& a = positions[indices[i]];
        const Vec3& b = positions[indices[i + 1]];
        const Vec3& c = positions[indices[i + 2]];
        Vec3 normal = FaceNormal(a, b, c);
        for (size_t k = 0; k < 3; ++k) {
            p.push_back(positions[indices[i + k]]);
            n.push_back(normal);
            t.push_back(uvs.empty() ? Vec2(0) : uvs[indices[i + k]]);
            // The size before the push is the new vertex's own index, so the output runs 0, 1, 2
            // and so on: a quad of 4 corners and 6 indices becomes 6 vertices.
            out.push_back(static_cast<uint32_t>(out.size()));
        }
    }
    return std::make_shared<const Mesh>(Token{}, std::move(p), std::move(n), std::move(t),
                                        std::move(out));
}

}  // namespace engine
