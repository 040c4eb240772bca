/*
 * Flies a bullet in a straight level line and settles what its first solid hit does. Awake turns
 * the layer names into a ray mask, Init aims and arms the bullet, and Update then moves it until a
 * hit or the age limit calls Stop. Before Init and after Stop, _active is false and Update does
 * nothing. A kill is reported to SoldierManager from here.
 */
#include "game/defenders/WeaponBullet.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/defenders/SoldierManager.h"
#include "game/enemies/Enemy.h"
#include "game/world/Barrel.h"

namespace {

constexpr float kTiny = 1e-5f;

engine::Vec3 Level(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void WeaponBullet::Awake() {
    for (const std::string& name : _checkLayers) {
        const int layer = engine::Layers::NameToLayer(name);
        if (layer < 0)
            engine::Log::Error("WeaponBullet '" + Name() + "' names no layer \"" + name + "\"");
        _checkMask |= engine::Layers::Mask(layer);
    }
}

void WeaponBullet::Init(engine::Vec3 targetPosition, float damage, float speed) {
    engine::Transform& transform = GetTransform();
    engine::Vec3 heading = Level(targetPosition - transform.Position());
    if (engine::math::Magnitude(heading) <= kTiny)
        heading = Level(transform.Forward());
    // If the bullet points straight up or down as well, no level heading exists and it keeps the
    // rotation it was spawned with.
    if (engine::math::Magnitude(heading) > kTiny)
        transform.SetForward(engine::math::Normalized(heading));
    _damage = damage;
    _speed = speed;
    _active = true;
}

void WeaponBullet::Update() {
    if (!_active)
        return;
    Move();
    // A hit inside Move has already stopped the bullet.
    if (!_active)
        return;
    _moveTime += engine::Time::FixedDeltaTime();
    if (_moveTime > kMaxAge)
        Stop();
}

void WeaponBullet::Move() {
    engine::Transform& transform = GetTransform();
    _prevPosition = transform.Position();
    const engine::Vec3 forward = transform.Forward();
    const float step = _speed * engine::Time::DeltaTime();
    transform.SetPosition(_prevPosition + forward * step);
    if (step <= 0)
        return;
    engine::RaycastHit hit;
    // The ray starts at the old position, so a thin wall between two frames is still met: at speed
    // 10 and a 0.02 s frame it covers 0.2 units.
    if (!engine::Physics::Raycast(_prevPosition, forward, step, hit, _checkMask))
        return;
    if (hit.collider && hit.collider->IsTrigger())
        return;
    CheckHitCollider(hit);
    Stop();
}

void WeaponBullet::CheckHitCollider(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider;
    if (!collider)
        return;
    engine::GameObject& object = collider->GetGameObject();
    if (Enemy* enemy = object.GetComponent<Enemy>()) {
        // Read before the hit, so only the bullet that turns a living enemy dead counts as a kill;
        // a later one striking the body does not.
        const bool wasDead = enemy->IsDead();
        enemy->BulletHit(_damage, GetTransform().Forward());
        if (!wasDead && enemy->IsDead()) {
            if (SoldierManager* manager = SoldierManager::Instance())
                manager->OnSoldierKill();
        }
        return;
    }
    if (Barrel* barrel = object.GetComponent<Barrel>()) {
        barrel->Hit();
        return;
    }
    engine::Rigidbody* body = collider->AttachedRigidbody();
    if (!body)
        return;
    // The push leads from the hit point to the struck object's position, not along the flight.
    // When the two coincide there is no direction and no push.
    const engine::Vec3 away = object.GetTransform().Position() - hit.point;
    if (engine::math::Magnitude(away) > kTiny)
        body->AddForce(engine::math::Normalized(away) * kPushImpulse, engine::ForceMode::Impulse);
}

void WeaponBullet::Stop() {
    // Lets one bullet schedule its removal only once.
    if (!_active)
        return;
    _active = false;
    engine::Destroy(GetGameObject(), kRemoveDelay);
}
