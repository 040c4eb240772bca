/*
 * Turns a mesh into two indexed layouts by looking corners up in ordered maps keyed on their exact
 * float values. FlatBuilder walks the triangles once, reusing or making vertices as it goes, so
 * which vertices it makes depends on triangle order. HullLayout first sums the normals per
 * position, then normalises the sums, then remaps the mesh's indices. Neither keeps anything
 * between calls.
 */
#include "engine/render/detail/MeshLayouts.h"

#include <array>
#include <map>
#include <tuple>

namespace engine {

namespace {

using PositionKey = std::tuple<float, float, float>;
using CornerKey = std::tuple<float, float, float, float, float>;
using ProvokingKey = std::tuple<CornerKey, float, float, float>;

PositionKey KeyOf(const Vec3& p) {
    return {p.x, p.y, p.z};
}

CornerKey KeyOf(const Vec3& p, const Vec2& uv) {
    return {p.x, p.y, p.z, uv.x, uv.y};
}

class FlatBuilder {
public:
    explicit FlatBuilder(const Mesh& mesh) : _mesh(mesh) {}

    MeshLayout<ShadedVertex> Build() {
        const auto& indices = _mesh.Indices();
        // Testing t + 2 copes with an empty index list and skips one or two leftover indices.
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
            AddTriangle({indices[t], indices[t + 1], indices[t + 2]});
        // Moves the result out, so a builder serves for one Build.
        return std::move(_layout);
    }

private:
    const Mesh& _mesh;
    MeshLayout<ShadedVertex> _layout;
    // The first vertex made for a corner, whatever its normal; emplace never replaces it.
    std::map<CornerKey, uint32_t> _anyAt;
    std::map<ProvokingKey, uint32_t> _withNormal;

    CornerKey Corner(uint32_t i) const { return KeyOf(_mesh.Positions()[i], _mesh.Uvs()[i]); }

    uint32_t Make(uint32_t i, const Vec3& normal) {
        auto index = static_cast<uint32_t>(_layout.vertices.size());
        _layout.vertices.push_back({_mesh.Positions()[i], normal, _mesh.Uvs()[i]});
        _anyAt.emplace(Corner(i), index);
        _withNormal.emplace(ProvokingKey{Corner(i), normal.x, normal.y, normal.z}, index);
        return index;
    }

    uint32_t Provoking(uint32_t i, const Vec3& normal) {
        auto found = _withNormal.find({Corner(i), normal.x, normal.y, normal.z});
        return found != _withNormal.end() ? found->second : Make(i, normal);
    }

    // The vertex found may carry another triangle's normal, so this suits only the two corners
    // that don't go last.
    uint32_t Any(uint32_t i, const Vec3& normal) {
        auto found = _anyAt.find(Corner(i));
        return found != _anyAt.end() ? found->second : Make(i, normal);
    }

    // Which corner goes last: one that already has a vertex with this normal, else one with no
    // vertex yet (it will need one anyway), else the last.
    int ProvokingCorner(const std::array<uint32_t, 3>& corners, const Vec3& normal) const {
        for (int c = 0; c < 3; ++c) {
            if (_withNormal.count({Corner(corners[c]), normal.x, normal.y, normal.z}))
                return c;
        }
        for (int c = 0; c < 3; ++c) {
            if (!_anyAt.count(Corner(corners[c])))
                return c;
        }
        return 2;
    }

    // Take a quad ABC, ACD with one normal and matching uvs: the first triangle makes three
    // vertices and ends on A; the second finds A with that normal, reuses C and makes only D.
    void AddTriangle(const std::array<uint32_t, 3>& corners) {
        // The normal comes from the source's third corner, whichever corner ends up last.
        const Vec3 normal = _mesh.Normals()[corners[2]];
        const int last = ProvokingCorner(corners, normal);
        // Rotating keeps the winding.
        const uint32_t a = corners[(last + 1) % 3], b = corners[(last + 2) % 3];
        const uint32_t provoking = Provoking(corners[last], normal);
        _layout.indices.insert(_layout.indices.end(), {Any(a, normal), Any(b, normal), provoking});
    }
};

}  // namespace

MeshLayout<ShadedVertex> FlatLayout(const Mesh& mesh) {
    return FlatBuilder(mesh).Build();
}

MeshLayout<HullVertex> HullLayout(const Mesh& mesh) {
    const auto& positions = mesh.Positions();
    std::map<PositionKey, uint32_t> vertexAt;
    MeshLayout<HullVertex> layout;
    for (size_t i = 0; i < positions.size(); ++i) {
        // For a position already seen, emplace keeps the old index and ignores the new one.
        auto [found, added] =
            vertexAt.emplace(KeyOf(positions[i]), static_cast<uint32_t>(layout.vertices.size()));
        if (added)
            layout.vertices.push_back({positions[i], Vec3(0)});
        layout.vertices[found->second].outlineNormal += mesh.Normals()[i];
    }
    for (HullVertex& v : layout.vertices)
        v.outlineNormal = math::Normalized(v.outlineNormal);
    // The lookup finds every position, since the first loop entered them all.
    for (uint32_t i : mesh.Indices())
        layout.indices.push_back(vertexAt.at(KeyOf(positions[i])));
    return layout;
}

}  // namespace engine
