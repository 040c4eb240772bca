/*
 * Turns hits on a car into lost parts, dropped gears and in the end an explosion. Minigun and mace
 * hits meet in Hit, which tears off a part while one is left and explodes the car only when none
 * is left and the hit points are used up; a blast skips this and explodes it directly. Every entry
 * point checks _exploded first, and Explode sets it before anything else. OnHit is raised last, so
 * its listeners see the car after the hit has been worked out.
 */
#include "game/world/DestroyableCar.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Tweens.h"
#include "game/pickups/Gear.h"
#include "game/world/Explosion.h"
#include "game/world/Particles.h"

namespace {
constexpr float kMinLength = 1e-5f;

// A vector of nearly no length has no direction, and normalizing it would divide by almost 0. (0,
// 0, 5) gives (0, 0, 1), while a zero vector stays zero.
engine::Vec3 UnitOrZero(engine::Vec3 v) {
    return engine::math::Magnitude(v) > kMinLength ? engine::math::Normalized(v) : engine::Vec3(0);
}
}  // namespace

void DestroyableCar::Awake() {
    _body = GetComponent<engine::Rigidbody>();
    for (engine::HingeJoint* joint : GetComponentsInChildren<engine::HingeJoint>(true)) {
        // Joins each part to the car's own body, with no collision between the two and no breaking
        // limit, so physics alone never tears a part off; KnockOffPart does.
        joint->SetConnectedBody(_body.Get());
        joint->SetEnableCollision(false);
        joint->SetBreakForce(engine::HingeJoint::kInfinity);
        joint->SetBreakTorque(engine::HingeJoint::kInfinity);
        engine::GameObject& part = joint->GetGameObject();
        CarPart* carPart = part.GetComponent<CarPart>();
        _leftParts.emplace_back(carPart ? *carPart : part.AddComponent<CarPart>());
    }
    // One hit point per part by default: 4 parts give 4. A car that belongs to a barrier gets the
    // barrier's hit points instead, in that component's Start, which must run after this.
    _curHp = static_cast<float>(_leftParts.size());
}

engine::Vec3 DestroyableCar::CenterPosition() const {
    const engine::Transform& transform = GetTransform();
    // The offset is in the car's own axes, so the blast centre turns with the car.
    return transform.Position() + transform.Rotation() * _centerOffset;
}

void DestroyableCar::MinigunHit(float damage, engine::Vec3 direction) {
    if (_exploded)
        return;
    // Taken off before Hit, so the shot that uses up the last hit points can also be the one that
    // explodes the car, if no part is left.
    _curHp -= damage;
    Hit(direction, engine::math::Magnitude(direction));
    OnHit.Raise(damage, direction);
}

void DestroyableCar::MaceHit(engine::Vec3 force) {
    if (_exploded)
        return;
    // A force of 1000 gives power 0.5; from 2000 up it stays at 1.
    Hit(force, std::min(engine::math::Magnitude(force) / kMaceForceForFullPower, 1.0f));
}

void DestroyableCar::ExplosionHit(float, engine::Vec3 explosionPoint) {
    if (_exploded)
        return;
    Explode();
    // Explode leaves _curHp alone, so this reports what the car still had: with 70 points left, a
    // barrier that owns the car loses 70.
    OnHit.Raise(_curHp, UnitOrZero(GetTransform().Position() - explosionPoint));
}

void DestroyableCar::Hit(engine::Vec3 force, float power) {
    Shake(force, power);
    engine::Audio::Play(kHitSound, GetTransform().Position());
    // A part shields the car even at 0 hit points. With 2 parts and 2 hit points, two shots of
    // damage 1 take both parts, and the third explodes the car. Mace hits cost no hit points, so
    // they can strip a car but not finish one that has points left.
    if (!_leftParts.empty())
        KnockOffPart(power);
    else if (_curHp <= 0)
        Explode();
    // After an explosion the count is already 0, because Explode has dropped the rest, so no extra
    // gear appears.
    if (_leftDropGears > 0) {
        --_leftDropGears;
        Gear::DropGear(GetTransform().Position());
    }
}

// A new shake replaces a running one, from the rest pose.
void DestroyableCar::Shake(engine::Vec3 force, float power) {
    engine::Transform& transform = GetTransform();
    engine::Tweens::RewindAll(transform);
    engine::Tweens::KillAll(transform);
    // Power 0.5 shakes for 0.25 s at a strength of 2.5 about the direction of the force.
    engine::Tweens::ShakeRotation(transform, power * kShakeSecondsPerPower,
                                  UnitOrZero(force) * (power * kShakeDegreesPerPower),
                                  kShakeVibrato, 0, true);
}

void DestroyableCar::KnockOffPart(float power) {
    // The caller must make sure the list is not empty. Using the size as upper bound relies on
    // Range leaving it out.
    const int index = engine::Random::Range(0, static_cast<int>(_leftParts.size()));
    CarPart* part = _leftParts[index].Get();
    // Removed even when the part itself is already gone; such a hit uses up the entry and pushes
    // nothing.
    _leftParts.erase(_leftParts.begin() + index);
    if (!part)
        return;
    engine::GameObject& object = part->GetGameObject();
    const engine::Vec3 away =
        UnitOrZero(object.GetTransform().Position() - GetTransform().Position());
    if (auto* body = object.GetComponent<engine::Rigidbody>()) {
        // Hinged parts hang weightless so they keep their place on the car; torn off, they fall.
        body->SetUseGravity(true);
        body->AddForce(away * (kPartPush * power));
        body->AddTorque(away * (kPartPush * power));
    }
    // Unparented with its world pose kept, so the part stays where it was torn off and a later
    // explosion no longer finds it among the car's children.
    object.GetTransform().SetParent(nullptr, true);
    if (auto* joint = object.GetComponent<engine::HingeJoint>())
        engine::Destroy(*joint);
}

void DestroyableCar::Explode() {
    _exploded = true;
    // Removes only this component. The rest of the method still uses it, so it depends on the
    // removal not happening at once.
    engine::Destroy(*this);
    const engine::Vec3 origin = GetTransform().Position();
    Explosion::Cast(CenterPosition(), _explosionRadius, _damage);
    if (Particles* particles = Particles::Instance())
        particles->Explosion(origin);
    engine::Audio::Play(Explosion::kSound, origin);
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true))
        ThrowPiece(renderer->GetGameObject(), origin);
    // What is left of the car (its frame without a look) must not block the way any longer.
    if (!GetComponent<engine::MeshRenderer>()) {
        for (engine::Collider* collider : GetGameObject().GetComponents<engine::Collider>())
            collider->SetEnabled(false);
        engine::Destroy(GetGameObject(), kPieceLifetime);
    }
    if (_spawnHealth)
        DropHealth(origin);
    // With 2 of the 5 gears dropped by earlier hits, 3 come out here.
    while (_leftDropGears > 0) {
        --_leftDropGears;
        Gear::DropGear(origin);
    }
}

void DestroyableCar::DropHealth(engine::Vec3 point) {
    // The prefab is shared by all cars and loaded at the first need, or again if the reference has
    // gone empty.
    if (!_healthPrefab)
        _healthPrefab = engine::Resources::Load(kHealthPrefabPath);
    if (const engine::GameObject* prefab = _healthPrefab.Get())
        engine::Instantiate(*prefab, point, engine::math::Identity());
}

void DestroyableCar::ThrowPiece(engine::GameObject& piece, engine::Vec3 from) {
    auto* body = piece.GetComponent<engine::Rigidbody>();
    if (!body)
        body = &piece.AddComponent<engine::Rigidbody>();
    auto* collider = piece.GetComponent<engine::MeshCollider>();
    if (!collider) {
        collider = &piece.AddComponent<engine::MeshCollider>();
        // A new collider takes its shape from the piece's own mesh; a piece without a mesh gets no
        // points.
        if (const auto* renderer = piece.GetComponent<engine::MeshRenderer>();
            renderer && renderer->GetMesh())
            collider->SetPoints(renderer->GetMesh()->Positions());
    }
    piece.GetTransform().SetParent(nullptr, true);
    if (auto* renderer = piece.GetComponent<engine::MeshRenderer>())
        renderer->GetMaterial().SetColor(kBurntColor);
    // The body must stop being kinematic before the push, since forces don't move a kinematic
    // body.
    body->SetMass(kPieceMass);
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->AddExplosionForce(kPieceBlastForce, from, kPieceBlastRadius);
    engine::Destroy(piece, kPieceLifetime);
}
