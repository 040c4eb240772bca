/*
 * Moves a pooled round and resolves what it meets. Each frame while active it advances, casts a
 * ray over the stretch just covered so that thin things are not jumped over, and passes the hits
 * on to be struck and shown. A strike or too long a flight hands the object back to the pool with
 * a delay; the _active flag keeps it still during that wait, until enabling it starts a new
 * flight.
 */
#include "game/helicopter/MinigunBullet.h"

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/IDamageableMinigun.h"
#include "game/enemies/Enemy.h"
#include "game/world/Barrel.h"
#include "game/world/Particles.h"

namespace {
// Closer than this the push has no direction.
constexpr float kMinPushDistance = 0.00001f;
}  // namespace

engine::LayerMask MinigunBullet::HitMask() {
    return engine::Layers::kDefaultRaycast & ~engine::Layers::GetMask({"Civil"});
}

// Resets what the last flight left, since a pooled object is enabled again for its next use.
void MinigunBullet::OnEnable() {
    _prevPosition = GetTransform().Position();
    if (!_trail)
        _trail = GetComponentInChildren<engine::TrailRenderer>(true);
    SetTrailEmitting(true);
    _moveTime = 0;
    _active = true;
}

void MinigunBullet::Start() {
    // Built once: a bullet reused from the pool keeps it.
    _layerMask = HitMask();
}

void MinigunBullet::Update() {
    if (!_active)
        return;
    Move();
    HitTest();
    // HitTest may already have handed the bullet back; a second HandBack then returns at its
    // _active check.
    _moveTime += engine::Time::DeltaTime();
    if (_moveTime > kFlightSeconds)
        HandBack();
}

void MinigunBullet::Move() {
    engine::Transform& transform = GetTransform();
    _prevPosition = transform.Position();
    transform.SetPosition(_prevPosition + transform.Forward() * _speed * engine::Time::DeltaTime());
}

void MinigunBullet::HitTest() {
    const engine::Vec3 stretch = GetTransform().Position() - _prevPosition;
    const float length = glm::length(stretch);
    // No movement, as with a frame time of 0, leaves no direction to cast along, and the division
    // below would be by 0.
    if (length <= 0)
        return;
    StrikeHits(engine::Physics::RaycastAll(_prevPosition, stretch / length, length, _layerMask));
}

bool MinigunBullet::StrikeHits(const std::vector<engine::RaycastHit>& hits) {
    if (hits.empty())
        return false;
    for (const engine::RaycastHit& hit : hits) {
        if (hit.isTrigger)
            return false;
        PlaceImpact(hit, Resolve(hit));
    }
    HandBack();
    return true;
}

bool MinigunBullet::Resolve(const engine::RaycastHit& hit) {
    engine::GameObject& struck = hit.collider->GetGameObject();
    const engine::Vec3 forward = GetTransform().Forward();
    // Only an enemy's own body collider counts as the enemy; its bones are loose parts.
    if (auto* enemy = struck.GetComponent<Enemy>()) {
        // Read before the damage: a round into a corpse still hits it but raises no event.
        const bool wasAlive = !enemy->IsDead();
        enemy->BulletHit(_damage, forward);
        if (wasAlive)
            OnEnemyHit.Raise(enemy->IsDead());
        return true;
    }
    // Only the barrel's own collider sets it off.
    if (auto* barrel = struck.GetComponent<Barrel>()) {
        barrel->Hit();
        return false;
    }
    // Reached only by what is neither enemy nor barrel; what takes damage here is not pushed as
    // well.
    if (auto* damageable = struck.GetComponentInParent<IDamageableMinigun>()) {
        damageable->MinigunHit(_damage, forward);
        return false;
    }
    if (engine::Rigidbody* body = hit.rigidbody) {
        // The push runs from the hit point towards the struck object's own position, not along the
        // flight; dividing by the distance keeps its strength at kPushImpulse however far apart
        // they are.
        const engine::Vec3 away = struck.GetTransform().Position() - hit.point;
        const float distance = glm::length(away);
        if (distance >= kMinPushDistance)
            body->AddForce(away / distance * kPushImpulse, engine::ForceMode::Impulse);
    }
    return false;
}

void MinigunBullet::PlaceImpact(const engine::RaycastHit& hit, bool onEnemy) const {
    // The sound plays even when there is no Particles instance.
    engine::Audio::Play(onEnemy ? kBodyImpactSound : kGroundImpactSound, hit.point);
    Particles* particles = Particles::Instance();
    if (!particles)
        return;
    if (onEnemy)
        particles->BulletBloodImpact(hit.point, hit.normal);
    else
        particles->BulletImpact(hit.point, hit.normal);
}

void MinigunBullet::HandBack() {
    if (!_active)
        return;
    _active = false;
    SetTrailEmitting(false);
    engine::ObjectPool::Despawn(GetGameObject(), kTrailFadeSeconds);
}

void MinigunBullet::SetTrailEmitting(bool emitting) {
    if (engine::TrailRenderer* trail = _trail.Get())
        trail->SetEmitting(emitting);
}
