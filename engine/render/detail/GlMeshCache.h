#pragma once
// Engine-private: GPU copies of meshes, keyed by Mesh::Id. A copy lives as long as its mesh;
// Sweep frees the copies of meshes nobody holds any more.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    std::weak_ptr<const Mesh> mesh;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Uploads on first use. The vertex array has the mesh attributes set; instance attributes
    // are enabled and pointed by the caller before each draw.
    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    void Sweep();

private:
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    static void Free(const GpuMesh& gpu);
};

}  // namespace engine
