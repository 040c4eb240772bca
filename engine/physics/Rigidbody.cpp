/*
 * Keeps a rigid body's settings in the component and passes calls on to the Bullet body that the
 * physics world owns for it. Enabling registers the component and sets _actor; the Bullet body
 * itself is built later, on the first call that needs it or at a step. Settings that shape the
 * build only mark the body for rebuilding, while velocities and forces go straight to Bullet.
 * Without a Bullet body, velocities are kept in the component, poses come from the Transform and
 * forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/Convert.h"

namespace engine {

using detail::ToBt;
using detail::ToVec;

namespace {

detail::BulletWorld& World() {
    return PhysicsWorld::Current().Internal();
}

// The Bullet body, built now if registration left it pending; null while unregistered.
btRigidBody* BodyOf(const Rigidbody& rb, detail::Actor* actor) {
    // ReadyBody may build what is pending in the whole world, so even a const getter can trigger
    // that work, hence the const_cast. The result can still be null for a registered body if the
    // build leaves it dirty.
    return actor ? World().ReadyBody(const_cast<Rigidbody&>(rb)) : nullptr;
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    ModeChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Leaving early on an unchanged value saves a rebuild of the body.
    if (_isKinematic == kinematic)
        return;
    _isKinematic = kinematic;
    ModeChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity)
        return;
    _useGravity = useGravity;
    ModeChanged();
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
}

void Rigidbody::SetFriction(float friction) {
    _friction = friction;
    // Bullet accepts new friction on a live body, so no rebuild is asked for.
    if (btRigidBody* body = BodyOf(*this, _actor))
        body->setFriction(friction);
}

void Rigidbody::SetConstraints(int flags) {
    _constraints = flags;
    ModeChanged();
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
    if (_collisionDetection == mode)
        return;
    _collisionDetection = mode;
    ModeChanged();
}

void Rigidbody::SetDebris(bool debris) {
    if (_debris == debris)
        return;
    _debris = debris;
    ModeChanged();
}

// Only marks the actor dirty; several setters in a row therefore share one rebuild. An
// unregistered body needs no mark, since a new Actor starts out dirty.
void Rigidbody::ModeChanged() {
    if (_actor)
        World().BodyChanged(*this);
}

Vec3 Rigidbody::Velocity() const {
    btRigidBody* body = BodyOf(*this, _actor);
    return body ? ToVec(body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    btRigidBody* body = BodyOf(*this, _actor);
    if (!body) {
        _velocity = velocity;
    } else if (!_isKinematic) {
        // setLinearVelocity does not apply the linear factor itself, so it is multiplied in here:
        // (3, 5, 0) with factor (1, 0, 1) becomes (3, 0, 0).
        body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
        // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
        body->activate(true);
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    btRigidBody* body = BodyOf(*this, _actor);
    return body ? ToVec(body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    btRigidBody* body = BodyOf(*this, _actor);
    if (!body) {
        _angularVelocity = velocity;
    } else if (!_isKinematic) {
        body->setAngularVelocity(ToBt(velocity) * body->getAngularFactor());
        body->activate(true);
    }
}

Vec3 Rigidbody::Position() const {
    // Bullet's origin is the centre of mass, so ObjectPosition takes off the rotated offset:
    // origin (0, 5, 0) with offset (0, 1, 0) and no rotation gives (0, 4, 0). BodyOf must come
    // first, as it ensures that the object exists.
    return BodyOf(*this, _actor) ? detail::BulletWorld::ObjectPosition(*_actor)
                                 : GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    return BodyOf(*this, _actor) ? detail::BulletWorld::ObjectRotation(*_actor)
                                 : GetTransform().Rotation();
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    btRigidBody* body = BodyOf(*this, _actor);
    return body ? ToVec(body->getCenterOfMassPosition()) : GetTransform().Position();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* body = BodyOf(*this, _actor);
    if (!body || _isKinematic)
        return;
    body->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again when it steps: mass 4 and acceleration 2 give force 8,
            // and 8 / 4 is 2.
            body->applyCentralForce(ToBt(force) * body->getMass());
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() +
                                    ToBt(force) * body->getLinearFactor());
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* body = BodyOf(*this, _actor);
    if (!body || _isKinematic)
        return;
    body->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: the world inertia times it.
            const btMatrix3x3& inverse = body->getInvInertiaTensorWorld();
            // A singular inverse inertia cannot be turned back into an inertia, so in that case no
            // torque is added.
            if (inverse.determinant() != 0)
                body->applyTorque(inverse.inverse() * ToBt(torque));
            break;
        }
        case ForceMode::Impulse:
            body->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() +
                                     ToBt(torque) * body->getAngularFactor());
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    btRigidBody* body = BodyOf(*this, _actor);
    if (!body || _isKinematic || radius <= 0)
        return;
    Vec3 center = ToVec(body->getCenterOfMassPosition());
    float distance = math::Distance(center, position);
    if (distance >= radius)
        return;
    // With the explosion at the origin, the body at (3, 0, 0) and a modifier of 2, the direction
    // is that of (3, 2, 0), while the distance stays 3.
    Vec3 direction = math::Normalized(center - (position - Vec3(0, upwardsModifier, 0)));
    if (math::Magnitude(direction) == 0)
        direction = math::kUp;
    // Falls off linearly: force 100 at distance 4 of radius 10 pushes with 60. It acts on the
    // centre of mass, so it adds no spin.
    AddForce(direction * (force * (1 - distance / radius)), mode);
}

// The target waits on the actor, where a later call replaces it; without registration it is
// dropped.
void Rigidbody::MovePosition(const Vec3& position) {
    if (_actor)
        _actor->movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (_actor)
        _actor->moveRotation = glm::normalize(rotation);
}

void Rigidbody::Sleep() {
    btRigidBody* body = BodyOf(*this, _actor);
    if (!body || _isKinematic)
        return;
    // Velocities are cleared first, or the body would resume its old motion on waking.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    btRigidBody* body = BodyOf(*this, _actor);
    // Kinematic bodies are left alone because Actor::RestIfIdle puts idle ones to sleep on
    // purpose, to spare Bullet work in each step.
    if (body && !_isKinematic)
        body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = BodyOf(*this, _actor);
    // Bullet lets kinematic bodies that touch nothing sleep; to callers they never do.
    return body && !_isKinematic && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Fields(FieldVisitor& v) {
    v("_mass", _mass);
    v("_drag", _drag);
    v("_angularDrag", _angularDrag);
    v("_friction", _friction);
    v("_useGravity", _useGravity);
    v("_isKinematic", _isKinematic);
    v("_constraints", _constraints);
    v("_collisionDetection", _collisionDetection);
}

void Rigidbody::OnEnable() {
    World().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // RemoveBody also zeroes the stored start velocities, so a body disabled in motion comes back
    // at rest unless a velocity is set while it is disabled.
    World().RemoveBody(*this);
}

}  // namespace engine
