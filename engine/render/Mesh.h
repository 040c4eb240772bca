#pragma once
// Mesh: triangles with per-vertex positions, normals and texture coordinates, in local units.
// Meshes are immutable once made and shared between renderers through shared_ptr; renderers
// that share one mesh and one material are drawn in a single instanced call.
//
// Winding: the front of triangle (a, b, c) is the side cross(b - a, c - a) points to (counter-
// clockwise seen from the front by the right-hand rule). Back faces are not drawn. Triangles are
// shaded flat, by the normal of their last corner (all three are the face's own in a faceted mesh).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh {
public:
    // Null when `normals` or `uvs` are not empty and differ in size from `positions`, when the
    // index count is not a multiple of 3, or when an index is out of range. Empty normals are
    // computed per face (the mesh is then faceted); empty uvs are all zero.
    static std::shared_ptr<const Mesh> Create(std::vector<Vec3> positions,
                                              std::vector<Vec3> normals, std::vector<Vec2> uvs,
                                              std::vector<uint32_t> indices);
    // A faceted low-poly mesh from shared corner positions (a fragment's hull, for example): every
    // triangle gets its own three vertices and its face normal. Same null cases as Create.
    static std::shared_ptr<const Mesh> Faceted(const std::vector<Vec3>& positions,
                                               const std::vector<uint32_t>& indices,
                                               const std::vector<Vec2>& uvs = {});

    const std::vector<Vec3>& Positions() const { return _positions; }
    const std::vector<Vec3>& Normals() const { return _normals; }
    const std::vector<Vec2>& Uvs() const { return _uvs; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    size_t TriangleCount() const { return _indices.size() / 3; }
    // The box around every vertex, in local units.
    const Bounds& LocalBounds() const { return _bounds; }
    // Unique for the life of the process; the GPU side keys its buffers by it.
    uint64_t Id() const { return _id; }

private:
    struct Token {};

public:
    Mesh(Token, std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
         std::vector<uint32_t> indices);

private:
    std::vector<Vec3> _positions;
    std::vector<Vec3> _normals;
    std::vector<Vec2> _uvs;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    uint64_t _id;
};

}  // namespace engine
