/*
 * Ties a renderer to its mesh, which comes either from a shape name and size, looked up lazily, or
 * straight from SetMesh. The `_resolved` flag decides which: SetShape clears it so the next
 * GetMesh looks the name up, while SetMesh sets it so that lookup cannot replace the given mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/render/MeshShapes.h"

namespace engine {

LiveList<MeshRenderer>& MeshRenderer::LiveRenderers() {
    static LiveList<MeshRenderer> list;
    return list;
}

const std::shared_ptr<const Mesh>& MeshRenderer::GetMesh() const {
    // Resolved on first use: the fields are set by then, whether by a content file or a clone.
    if (!_resolved) {
        // Set before the outcome is known, so an unknown name is looked up and logged once, not on
        // every call.
        _resolved = true;
        _mesh = MeshShapes::Named(_shape, _size);
        if (!_mesh) {
            Log::Error("MeshRenderer on " + Quote(GetGameObject().Name()) +
                       ": unknown mesh shape " + Quote(_shape));
        }
    }
    return _mesh;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    _resolved = true;
}

void MeshRenderer::SetShape(std::string shape, const Vec3& size) {
    _shape = std::move(shape);
    _size = size;
    _resolved = false;
    // Lets go of the old mesh at once rather than at the next GetMesh.
    _mesh.reset();
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    const auto& mesh = GetMesh();
    if (!mesh)
        return {t.Position(), Vec3(0)};
    return mesh->LocalBounds().Transformed(t.LocalToWorld());
}

}  // namespace engine
