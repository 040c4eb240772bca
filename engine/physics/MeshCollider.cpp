/*
 * Holds the hull's points and hands them out as a convex shape description.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::ConvexMesh;
    // Points at the member itself, so the shape must not outlive this collider.
    shape.points = &_points;
    return shape;
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_points", _points);
}

}  // namespace engine
