#pragma once
// MeshCollider: the convex hull of `points` (local space, scaled by the lossy scale). Always
// convex; fewer than four points that span a volume collide as nothing useful, and an empty
// list is reported once in the log and takes no part.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
    ENGINE_COMPONENT(MeshCollider)
public:
    const std::vector<Vec3>& Points() const { return _points; }
    void SetPoints(std::vector<Vec3> points);

    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    std::vector<Vec3> _points;
};

}  // namespace engine
