/*
 * Uploads a mesh the first time it is asked for and hands back the stored copy after that. Get
 * adds a smoothed normal per corner, packs everything into one interleaved vertex buffer, and
 * records the layout in a vertex array that GlMeshPass completes with instance pointers before
 * each draw. The cache holds meshes only weakly, so Sweep can tell which copies have lost their
 * mesh. Creating and freeing both need the OpenGL context to be current.
 */
#include "engine/render/detail/GlMeshCache.h"

#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/detail/GlShaders.h"

namespace engine {

namespace {

struct GpuVertex {
    Vec3 position;
    Vec3 normal;
    Vec3 outlineNormal;
    Vec2 uv;
};

// Faceted meshes repeat each corner once per face; the outline pushes all copies of a corner the
// same way (the mean of their face normals) so the pushed-out hull has no cracks at the edges.
std::vector<Vec3> CornerNormals(const Mesh& mesh) {
    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    // Corners match only when their coordinates are exactly equal. A cube corner with normals
    // along x, y and z sums to (1, 1, 1), and all three copies get about (0.58, 0.58, 0.58).
    std::map<std::tuple<float, float, float>, Vec3> sums;
    auto key = [](const Vec3& p) { return std::make_tuple(p.x, p.y, p.z); };
    for (size_t i = 0; i < positions.size(); ++i)
        sums[key(positions[i])] += normals[i];
    std::vector<Vec3> out(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        out[i] = math::Normalized(sums[key(positions[i])]);
    return out;
}

void SetInstanceDivisors() {
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. The
    // loop relies on the locations from kModel to kParams being consecutive.
    for (GLuint location = shaders::kModel; location <= shaders::kParams; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, gpu] : _meshes)
        Free(gpu);
}

void GlMeshCache::Free(const GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
}

const GpuMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto found = _meshes.find(mesh->Id());
    if (found != _meshes.end())
        return found->second;

    std::vector<Vec3> corners = CornerNormals(*mesh);
    std::vector<GpuVertex> vertices(mesh->Positions().size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {mesh->Positions()[i], mesh->Normals()[i], corners[i], mesh->Uvs()[i]};
    }
    GpuMesh gpu;
    gpu.mesh = mesh;
    gpu.indexCount = static_cast<GLsizei>(mesh->Indices().size());
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indices);
    // The vertex array remembers the index buffer bound while it is itself bound, so this must
    // come after glBindVertexArray, and the index buffer must not be unbound before the vertex
    // array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(uint32_t)),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(shaders::kPosition, 3, offsetof(GpuVertex, position));
    attribute(shaders::kNormal, 3, offsetof(GpuVertex, normal));
    attribute(shaders::kOutlineNormal, 3, offsetof(GpuVertex, outlineNormal));
    attribute(shaders::kUv, 2, offsetof(GpuVertex, uv));
    SetInstanceDivisors();
    glBindVertexArray(0);
    // References into an unordered_map survive later insertions, so the result holds until Sweep
    // or the destructor removes the entry.
    return _meshes.emplace(mesh->Id(), gpu).first->second;
}

void GlMeshCache::Sweep() {
    std::erase_if(_meshes, [](const auto& entry) {
        if (!entry.second.mesh.expired())
            return false;
        Free(entry.second);
        return true;
    });
}

}  // namespace engine
