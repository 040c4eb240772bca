/*
 * Keeps a box's local centre and full edge lengths, and passes each change on through ShapeChanged
 * so a registered collider is updated.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = _center;
    shape.size = _size;
    return shape;
}

// The base call adds the trigger flag to the visited fields.
void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_center", _center);
    v("_size", _size);
}

}  // namespace engine
