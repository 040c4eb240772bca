/*
 * Finds everything inside a blast's sphere and either damages it or pushes it. Cast only stores
 * the values for a delayed call, so whatever set off the blast may be gone when CastDelay runs.
 */
#include "game/world/Explosion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Tweens.h"
#include "game/core/IDamageableExplosion.h"

namespace {
constexpr float kMinPushDistance = 1e-5f;
}

void Explosion::Cast(engine::Vec3 point, float radius, float damage) {
    engine::Tweens::DelayedCall(
        engine::Time::UnscaledDeltaTime(),
        [point, radius, damage] { CastDelay(point, radius, damage); }, true);
}

void Explosion::CastDelay(engine::Vec3 point, float radius, float damage) {
    // Hits are not merged per target: something with two colliders inside takes a damage of 20
    // twice, 40 in all.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(point, radius)) {
        engine::GameObject& object = collider->GetGameObject();
        if (auto* own = object.GetComponent<IDamageableExplosion>()) {
            own->ExplosionHit(damage, point);
            continue;
        }
        auto* above = object.GetComponentInParent<IDamageableExplosion>();
        // A target that refuses hits through its children falls through to the push below.
        if (above && above->HurtThroughChildren()) {
            above->ExplosionHit(damage, point);
            continue;
        }
        engine::Rigidbody* body = collider->AttachedRigidbody();
        if (!body)
            continue;
        const engine::Vec3 away = object.GetTransform().Position() - point;
        // A body right at the centre has no direction to be pushed in.
        if (engine::math::Magnitude(away) < kMinPushDistance)
            continue;
        body->AddForce(engine::math::Normalized(away) * kPushImpulse, engine::ForceMode::Impulse);
    }
}
