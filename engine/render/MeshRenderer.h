#pragma once
// MeshRenderer: draws a procedural shape (or a mesh made in code) with the toon shader.
//
// Content fields: "_mesh" (a shape name of MeshShapes, default "box"), "_size" (the shape's
// size in local units, default 1 x 1 x 1) and "_material" (MaterialSettings). An unknown shape
// name is logged once and draws nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    void Fields(FieldVisitor& v) override {
        Renderer::Fields(v);
        v("_mesh", _shape);
        v("_size", _size);
    }

    // The mesh drawn; null when the shape name is unknown.
    const std::shared_ptr<const Mesh>& GetMesh() const;
    // A mesh made in code (a fracture fragment). Instantiate copies fields only, so a copy of this
    // renderer draws its named shape instead.
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    void SetShape(std::string shape, const Vec3& size);
    const std::string& Shape() const { return _shape; }
    const Vec3& Size() const { return _size; }

    // The box around the mesh's local bounds after the object's transform; a zero box at the
    // object's position when there is no mesh.
    Bounds WorldBounds() const override;

    // Enabled renderers on active objects.
    static const std::vector<MeshRenderer*>& Live() { return LiveRenderers().Items(); }

protected:
    void OnEnable() override { LiveRenderers().Add(*this); }
    void OnDisable() override { LiveRenderers().Remove(*this); }

private:
    friend class LiveList<MeshRenderer>;

    std::string _shape = "box";
    Vec3 _size{1};
    mutable std::shared_ptr<const Mesh> _mesh;
    mutable bool _resolved = false;
    size_t _liveSlot = LiveList<MeshRenderer>::kNone;

    static LiveList<MeshRenderer>& LiveRenderers();
};

}  // namespace engine
