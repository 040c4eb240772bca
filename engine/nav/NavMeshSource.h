#pragma once
// A box of static walkable geometry for the scene's navigation mesh: its top is ground (while
// flatter than the build's max slope) and its sides block. The box is given in the object's
// local space, so the transform's position, rotation and scale apply. Read once, when the mesh
// is built (the scene's build, or NavMesh::Build); moving it later changes nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct NavMeshGeometry;

class NavMeshSource final : public Component {
    ENGINE_COMPONENT(NavMeshSource)
public:
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center) { _center = center; }
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size) { _size = size; }

    // Appends the box's faces in world space.
    void AddTo(NavMeshGeometry& geometry) const;

    void Fields(FieldVisitor& v) override;

private:
    Vec3 _center{0};
    Vec3 _size{1};
};

}  // namespace engine
