/*
 * Keeps a capsule's unscaled local dimensions and describes them on request as a ColliderShape,
 * while each setter reports its change through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

// `axis` is stored as given and must be 0, 1 or 2, since ClosestPoint uses it to index a vector's
// components.
void CapsuleCollider::SetDirection(int axis) {
    _direction = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = _center;
    shape.radius = _radius;
    shape.height = _height;
    shape.direction = _direction;
    return shape;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_center", _center);
    v("_radius", _radius);
    v("_height", _height);
    v("_direction", _direction);
}

}  // namespace engine
