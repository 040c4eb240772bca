/*
 * Carries a barrier from its first hit to its removal. Damage from any source goes through
 * ApplyDamage, which reports the new health, then breaks the barrier at 0 and shakes it. Breaking
 * starts the fracture, tells the listeners and sprays gears, each of which announces its own
 * landing. Apart from that, collectors draw standing places from a list filled in Awake that only
 * shrinks.
 */
#include "game/world/Barrier.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Tweens.h"

void Barrier::Awake() {
    _curHp = _hp;
    if (engine::Transform* parent = _extractPointsParent.Get()) {
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            _freePoints.emplace_back(parent->GetChild(i));
    }
}

void Barrier::MinigunHit(float damage, engine::Vec3) {
    ApplyDamage(damage);
}

void Barrier::ApplyDamage(float damage) {
    // Until the fracture is over the broken barrier still stands in the scene; breaking it again
    // would spray another round of gears.
    if (_broken)
        return;
    // The clamp lands on exactly 0, which the comparison below relies on: 20 points left and 30
    // damage give 0, not -10. With 80 of 100 left, damage of -50 gives 100.
    _curHp = std::clamp(_curHp - damage, 0.0f, _hp);
    // Raised before Break raises OnDie, because a health bar shows itself on a change and hides on
    // a death; the other way round it would stay up over a broken barrier.
    OnChangeHealth.Raise(Health());
    if (_curHp == 0)
        Break();
    Shake();
}

void Barrier::Break() {
    // Set first, so damage that a listener deals in answer to the calls below is ignored.
    _broken = true;
    engine::Audio::Play(kBreakSound, GetTransform().Position());
    engine::Fracture::Instance().Explode(GetGameObject(), this, &Barrier::OnExploded);
    OnDie.Raise();
    const GearCollectableItem* prefab = _gearPrefab.Get();
    if (!prefab)
        return;
    for (int i = 0; i < _gearsCount; ++i)
        SprayGear(prefab->GetGameObject());
}

void Barrier::SprayGear(const engine::GameObject& prefab) {
    const engine::Vec3 origin = GetTransform().Position();
    engine::GameObject& copy = engine::ObjectPool::Spawn(prefab, origin, engine::math::Identity());
    engine::Vec3 landing = origin + engine::Random::InsideUnitSphere() * kGearSpread;
    // Replaces the random height, so the gears scatter sideways only and all land on one level.
    landing.y = origin.y + kGearLandingHeight;
    const float duration = engine::Random::Range(kGearJumpMinSeconds, kGearJumpMaxSeconds);
    engine::Ref<GearCollectableItem> gear = copy.GetComponent<GearCollectableItem>();
    // The callback holds a Ref and a copy of the landing point, not the barrier, so it needs
    // neither the barrier nor the gear to be alive when the jump ends.
    engine::Tweens::Jump(copy.GetTransform(), landing, kGearJumpPower, 1, duration)
        .OnComplete([gear, landing] { GearLanded(gear, landing); });
}

// Without a living collector the gear stays where it landed, uncounted.
void Barrier::GearLanded(engine::Ref<GearCollectableItem> gear, engine::Vec3 landing) {
    if (GearCollectableItem* item = gear.Get())
        CollectableItem::OnLanded.Raise(*item, landing);
}

// A new wobble replaces a running one, starting from the rest pose.
void Barrier::Shake() {
    engine::Transform& transform = GetTransform();
    // Rewind comes before kill: killing a half-done wobble would leave its tilt behind as the new
    // rest pose.
    engine::Tweens::RewindAll(transform);
    engine::Tweens::KillAll(transform);
    engine::Tweens::ShakeRotation(transform, kShakeSeconds, kShakeStrength, kShakeVibrato, 0, true);
}

engine::Transform* Barrier::AssistCollectorToClosestPoint(engine::Vec3 position) {
    auto best = _freePoints.end();
    float bestDistance = 0;
    for (auto it = _freePoints.begin(); it != _freePoints.end(); ++it) {
        const engine::Transform* point = it->Get();
        if (!point)
            continue;
        const float distance = engine::math::Distance(point->Position(), position);
        if (best == _freePoints.end() || distance < bestDistance) {
            best = it;
            bestDistance = distance;
        }
    }
    if (best == _freePoints.end())
        return nullptr;
    // Read before the erase, which invalidates the iterator.
    engine::Transform* point = best->Get();
    _freePoints.erase(best);
    return point;
}

void Barrier::OnExploded(float, engine::ExplosionState state) {
    if (state == engine::ExplosionState::Finished)
        engine::Destroy(GetGameObject());
}
