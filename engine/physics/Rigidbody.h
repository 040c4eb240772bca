#pragma once
// Rigidbody: makes its object (and the solid colliders on it and below it, up to the next
// Rigidbody) one body moved by the physics world. A dynamic body writes its pose into its
// Transform after every step; a kinematic body follows its Transform (as a teleport) or
// MovePosition/MoveRotation (as motion that pushes dynamic bodies). Forces added between steps
// act during the next step. The centre of mass is the volume-weighted centre of the colliders
// (the object's origin when it has none).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
class BulletWorld;
struct Actor;
}  // namespace detail

enum class ForceMode {
    Force,           // newtons, over one step: changes velocity by force * step / mass
    Acceleration,    // units per second squared, over one step, whatever the mass
    Impulse,         // newton seconds, at once: changes velocity by impulse / mass
    VelocityChange,  // units per second, at once, whatever the mass
};

// Bit flags of Rigidbody::Constraints(), along world axes.
struct RigidbodyConstraints {
    static constexpr int kNone = 0;
    static constexpr int kFreezePositionX = 1 << 1;
    static constexpr int kFreezePositionY = 1 << 2;
    static constexpr int kFreezePositionZ = 1 << 3;
    static constexpr int kFreezeRotationX = 1 << 4;
    static constexpr int kFreezeRotationY = 1 << 5;
    static constexpr int kFreezeRotationZ = 1 << 6;
    static constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
    static constexpr int kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
};

// How a moving body meets others. Discrete tests the poses after each step, so a small fast body
// may pass through a thin one between two steps; Continuous sweeps the body's core along its
// motion of the step and stops it at the first solid it would cross (a little more work per
// step, for fast small things such as a swung mace head).
enum class CollisionDetection { Discrete = 0, Continuous = 1 };

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    // Kilograms; values below 1e-4 are taken as 1e-4.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    // Switching keeps the pose; a body that becomes dynamic starts at rest.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Per second: each step scales the velocity by max(0, 1 - drag * step).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // Of the body's surfaces: 0 slides freely. A contact rubs by the product of its two sides'
    // values (a collider without a body counts kDefaultFriction), so one frictionless side makes
    // the contact frictionless.
    static constexpr float kDefaultFriction = 0.5f;
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    int Constraints() const { return _constraints; }
    void SetConstraints(int flags);
    CollisionDetection GetCollisionDetection() const { return _collisionDetection; }
    void SetCollisionDetection(CollisionDetection mode);

    // World units per second; angular velocity in radians per second about world axes.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // The body's pose as the world has it (the Transform's after a step).
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 WorldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // `force` in the body's own axes.
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Newton metres about world axes (or, with the instant modes, their impulse equivalents).
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`: along the line from `position` (lowered by
    // `upwardsModifier` for the direction only) to the centre of mass, scaled by
    // 1 - distance / radius. Nothing happens at or beyond `radius`; a body exactly at the
    // centre is pushed straight up.
    void AddExplosionForce(float force, const Vec3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // Moves the body to a pose at the next step. Kinematic: as motion (pushes what it meets)
    // and written to the Transform after the step. Dynamic: a teleport that keeps velocity.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::BulletWorld;

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    float _friction = kDefaultFriction;
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = RigidbodyConstraints::kNone;
    CollisionDetection _collisionDetection = CollisionDetection::Discrete;
    // Start values for the body while it has no Bullet object yet.
    Vec3 _velocity{0};
    Vec3 _angularVelocity{0};
    detail::Actor* _actor = nullptr;  // set while registered with the world

    void ModeChanged();
};

}  // namespace engine
