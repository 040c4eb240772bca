#pragma once
// Engine-private: GPU copies of meshes, keyed by Mesh::Id. A copy lives as long as its mesh;
// Sweep frees the copies of meshes nobody holds any more.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine {

// One vertex array with its buffers.
struct GpuLayout {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

struct GpuMesh {
    GpuLayout shaded;  // the toon pass (MeshLayouts.h: FlatLayout)
    GpuLayout hull;    // the outline pass (HullLayout)
    std::weak_ptr<const Mesh> mesh;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Uploads on first use. The vertex arrays have the mesh attributes set; instance attributes
    // are enabled and pointed by the caller before each draw.
    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    void Sweep();

private:
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    static void Free(const GpuMesh& gpu);
};

}  // namespace engine
