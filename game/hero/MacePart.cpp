/*
 * Every physics step blends the body's velocity into a smoothed one, which decides whether a
 * contact counts and how hard it hits. Derived parts filter a collider through StruckEnemyOf, then
 * pass the enemy to StrikeEnemy.
 */
#include "game/hero/MacePart.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/Enemy.h"

namespace {
constexpr float kNoSpeed = 1e-5f;
constexpr const char* kEnemyTag = "Enemy";
}  // namespace

void MacePart::Awake() {
    _rb = GetComponent<engine::Rigidbody>();
    if (!_rb)
        engine::Log::Error(std::string(TypeName()) + " '" + Name() +
                           "' has no Rigidbody; it never strikes");
}

void MacePart::FixedUpdate() {
    const engine::Rigidbody* rb = _rb.Get();
    if (!rb)
        return;
    const float step = engine::Time::FixedDeltaTime();
    // At a 0.02 s step the fraction is 0.2: a part jumping from rest to speed 10 smooths to 2,
    // then 3.6, so it strikes from the second step.
    _smoothImpulse += (rb->Velocity() - _smoothImpulse) * std::min(step * kSmoothing, 1.0f);
}

bool MacePart::Striking() const {
    return engine::math::Magnitude(_smoothImpulse) > kStrikingSpeed;
}

engine::Vec3 MacePart::Force() const {
    const engine::Rigidbody* rb = _rb.Get();
    if (!rb)
        return engine::Vec3(0);
    const engine::Vec3 velocity = rb->Velocity();
    const float speed = engine::math::Magnitude(velocity);
    // A part almost at rest has no direction, so its force is zero even while the smoothed speed
    // is still high; this also avoids dividing by zero.
    const engine::Vec3 direction = speed <= kNoSpeed ? engine::Vec3(0) : velocity / speed;
    return direction * engine::math::Magnitude(_smoothImpulse) * rb->Mass() * _massForceScale;
}

Enemy* MacePart::StruckEnemyOf(const engine::Collider& collider) {
    const engine::GameObject& other = collider.GetGameObject();
    if (other.Tag() != kEnemyTag)
        return nullptr;
    Enemy* enemy = other.GetComponent<Enemy>();
    return enemy && !enemy->IsDead() ? enemy : nullptr;
}

void MacePart::StrikeEnemy(Enemy& enemy, const engine::Collision& collision) const {
    // Too slow a touch gives neither damage nor sound.
    if (!Striking())
        return;
    const engine::Vec3 point = collision.contacts.front().point;
    enemy.MaceHit(point, Force());
    engine::Audio::Play("Sounds/Mace Hit", point);
}
