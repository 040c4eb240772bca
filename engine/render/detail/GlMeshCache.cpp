/*
 * Uploads each mesh once, as a shaded layout and an outline hull, and hands out the GPU copy by
 * mesh id. Each layout's vertex array records its buffers and mesh attributes here, while the
 * instance attributes get only their divisor, as their pointers change with each draw. The cache
 * holds its meshes weakly, so sweeping finds the ones that have gone and deletes their GL objects.
 */
#include "engine/render/detail/GlMeshCache.h"

#include <cstddef>

#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/MeshLayouts.h"

namespace engine {

namespace {

// Relies on the locations from kModel to kParams being consecutive. A divisor of 1 moves these
// attributes on once per instance instead of once per vertex.
void SetInstanceDivisors() {
    for (GLuint location = shaders::kModel; location <= shaders::kParams; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

// Returns with the vertex array and vertex buffer still bound, which the Attribute calls that
// follow depend on.
template <class Vertex>
GpuLayout Upload(const MeshLayout<Vertex>& layout) {
    GpuLayout gpu;
    gpu.indexCount = static_cast<GLsizei>(layout.indices.size());
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layout.vertices.size() * sizeof(Vertex)),
                 layout.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indices);
    // The index buffer binding is stored in the vertex array, so that must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(layout.indices.size() * sizeof(uint32_t)),
                 layout.indices.data(), GL_STATIC_DRAW);
    SetInstanceDivisors();
    return gpu;
}

void Attribute(GLuint location, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    // Captures the buffer now bound to GL_ARRAY_BUFFER; the pointer argument is a byte offset into
    // it.
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

GpuLayout UploadShaded(const Mesh& mesh) {
    GpuLayout gpu = Upload(FlatLayout(mesh));
    constexpr auto stride = static_cast<GLsizei>(sizeof(ShadedVertex));
    Attribute(shaders::kPosition, 3, stride, offsetof(ShadedVertex, position));
    Attribute(shaders::kNormal, 3, stride, offsetof(ShadedVertex, normal));
    Attribute(shaders::kUv, 2, stride, offsetof(ShadedVertex, uv));
    return gpu;
}

GpuLayout UploadHull(const Mesh& mesh) {
    GpuLayout gpu = Upload(HullLayout(mesh));
    constexpr auto stride = static_cast<GLsizei>(sizeof(HullVertex));
    Attribute(shaders::kPosition, 3, stride, offsetof(HullVertex, position));
    Attribute(shaders::kOutlineNormal, 3, stride, offsetof(HullVertex, outlineNormal));
    return gpu;
}

void Free(const GpuLayout& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, gpu] : _meshes)
        Free(gpu);
}

void GlMeshCache::Free(const GpuMesh& gpu) {
    engine::Free(gpu.shaded);
    engine::Free(gpu.hull);
}

// The reference stays valid while other meshes are added, as an unordered_map never moves its
// elements, but not past the sweep that erases its entry.
const GpuMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto found = _meshes.find(mesh->Id());
    if (found != _meshes.end())
        return found->second;
    GpuMesh gpu{UploadShaded(*mesh), UploadHull(*mesh), mesh};
    // Unbound so that a later index buffer binding can't alter this mesh's vertex array.
    glBindVertexArray(0);
    return _meshes.emplace(mesh->Id(), gpu).first->second;
}

void GlMeshCache::Sweep() {
    std::erase_if(_meshes, [](const auto& entry) {
        if (!entry.second.mesh.expired())
            return false;
        // GpuMesh has no destructor that frees GL objects, so they go before the entry holding
        // their names is erased.
        Free(entry.second);
        return true;
    });
}

}  // namespace engine
