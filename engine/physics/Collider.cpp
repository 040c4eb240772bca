/*
 * Links a collider to the physics world and answers nearest-point queries from its shape alone.
 * Enabling registers it and disabling removes it; in between, setters go through ShapeChanged to
 * have the world take up the new geometry. ClosestPoint does not ask the world: it clamps the
 * point to the geometry Shape returns.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine {

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger)
        return;
    _isTrigger = trigger;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return PhysicsWorld::Current().Internal().OwnerOf(*this);
}

namespace {

Vec3 ClampToBox(const Vec3& p, const Vec3& center, const Vec3& half) {
    return glm::clamp(p, center - half, center + half);
}

// Points inside come back unchanged, which also keeps a point at the centre from dividing by zero.
Vec3 ClampToSphere(const Vec3& p, const Vec3& center, float radius) {
    const Vec3 offset = p - center;
    const float length = glm::length(offset);
    return length <= radius ? p : center + offset * (radius / length);
}

// In the collider's local space, before scale.
Vec3 ClosestLocal(const ColliderShape& shape, const Vec3& p) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return ClampToBox(p, shape.center, shape.size * 0.5f);
        case ColliderShape::Kind::Sphere:
            return ClampToSphere(p, shape.center, shape.radius);
        case ColliderShape::Kind::Capsule: {
            Vec3 axis{0};
            axis[shape.direction] = 1;
            // Half the length of the segment between the cap centres: height 2 and radius 0.5 give
            // 0.5. A height below the diameter gives 0, leaving a sphere.
            const float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
            // The nearest point on that segment becomes the centre of the sphere to clamp to.
            const float along = std::clamp(glm::dot(p - shape.center, axis), -half, half);
            return ClampToSphere(p, shape.center + axis * along, shape.radius);
        }
        case ColliderShape::Kind::ConvexMesh: {
            if (!shape.points || shape.points->empty())
                return shape.center;
            Vec3 low = shape.points->front();
            Vec3 high = low;
            for (const Vec3& q : *shape.points) {
                low = glm::min(low, q);
                high = glm::max(high, q);
            }
            return glm::clamp(p, low, high);
        }
    }
    return p;
}

}  // namespace

// Clamps in local space, where the shape is unscaled, then maps back to world space; under uneven
// scale the local nearest point need not be the nearest in the world.
Vec3 Collider::ClosestPoint(const Vec3& point) const {
    const Transform& t = GetTransform();
    return t.TransformPoint(ClosestLocal(Shape(), t.InverseTransformPoint(point)));
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Internal().AddCollider(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Current().Internal().RemoveCollider(*this);
}

// An unregistered collider has no record, so there is nothing in the world to update.
void Collider::ShapeChanged() {
    if (_record)
        PhysicsWorld::Current().Internal().ColliderChanged(*this);
}

}  // namespace engine
