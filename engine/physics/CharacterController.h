#pragma once
// CharacterController: an upright capsule moved by Move() with collisions, not by forces.
// It slides along what it meets, climbs steps up to `stepOffset` and walkable slopes up to
// `slopeLimit` degrees, and stops `skinWidth` short of what it moves into (it never backs
// away from a surface it is already closer to). It collides with static
// colliders and kinematic bodies; dynamic bodies do not block it (they bump into it instead,
// as into a kinematic body). It counts as a rigid body for triggers.
//
//   auto& cc = player.AddComponent<engine::CharacterController>();
//   cc.Move(velocity * engine::Time::DeltaTime());
//   if (cc.IsGrounded()) fallSpeed = 0;
#include "engine/physics/Collider.h"

namespace engine {

// Bit flags returned by Move: what the capsule touched during that move.
struct CollisionFlags {
    static constexpr int kNone = 0;
    static constexpr int kSides = 1 << 0;
    static constexpr int kAbove = 1 << 1;
    static constexpr int kBelow = 1 << 2;
};

class CharacterController final : public Collider {
    ENGINE_COMPONENT(CharacterController)
public:
    // Moves by `motion` (world units) and returns the CollisionFlags of this move.
    int Move(const Vec3& motion);
    // Whether the last Move touched walkable ground below.
    bool IsGrounded() const { return (_flags & CollisionFlags::kBelow) != 0; }
    int Flags() const { return _flags; }
    // Distance actually covered by the last Move, divided by the frame time.
    Vec3 Velocity() const { return _velocity; }

    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    float StepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset) { _stepOffset = offset; }
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width; }

    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vec3 _center{0};
    float _radius = 0.5f;
    float _height = 2;
    float _slopeLimit = 45;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    int _flags = CollisionFlags::kNone;
    Vec3 _velocity{0};
};

}  // namespace engine
