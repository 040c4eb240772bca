/*
 * Turns one requested motion into a collision-tested move of the object's capsule. Move scales the
 * capsule to world size, lets a CapsuleMover free it from overlaps and sweep it, then writes the
 * result to the Transform and keeps the flags and velocity for later queries.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/CapsuleMover.h"

namespace engine {

int CharacterController::Move(const Vec3& motion) {
    // Cleared before the early return, so a disabled controller reports no ground and no velocity.
    _flags = CollisionFlags::kNone;
    _velocity = Vec3(0);
    if (!IsActiveAndEnabled())
        return _flags;
    detail::BulletWorld& world = PhysicsWorld::Current().Internal();
    world.Sync();
    Transform& t = GetTransform();
    Vec3 scale = glm::abs(t.LossyScale());
    detail::CapsuleSettings settings;
    settings.radius = std::max(_radius * std::max(scale.x, scale.z), 1e-3f);
    // Never shorter than its two caps: radius 0.5 and height 2 under scale (3, 1, 1) give radius
    // 1.5 and height 3, a sphere.
    settings.height = std::max(_height * scale.y, 2 * settings.radius);
    settings.skin = std::max(_skinWidth, 0.0f);
    settings.slopeLimitDegrees = _slopeLimit;
    settings.stepOffset = std::max(_stepOffset, 0.0f);
    detail::CapsuleMover mover(world, *this, settings);

    Vec3 before = t.Position();
    // The mover works on the capsule's centre; subtracting this same offset afterwards gives back
    // the object's position.
    Vec3 offset = t.Rotation() * (_center * t.LossyScale());
    Vec3 center = mover.Depenetrate(before + offset);
    center = mover.Move(center, motion, _flags);
    Vec3 after = center - offset;
    t.SetPosition(after);
    float dt = Time::DeltaTime();
    // Includes any push out of an overlap, and stays zero when no time passes.
    _velocity = dt > 0 ? (after - before) / dt : Vec3(0);
    return _flags;
}

void CharacterController::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

ColliderShape CharacterController::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = _center;
    shape.radius = _radius;
    shape.height = _height;
    shape.direction = 1;
    return shape;
}

void CharacterController::Fields(FieldVisitor& v) {
    v("_center", _center);
    v("_radius", _radius);
    v("_height", _height);
    v("_slopeLimit", _slopeLimit);
    v("_stepOffset", _stepOffset);
    v("_skinWidth", _skinWidth);
}

}  // namespace engine
