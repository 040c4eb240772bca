/*
 * Each physics step the head watches for the moment it starts striking and plays the swing sound;
 * each collision is sorted by what was hit, and the mace's speed decides whether it counts.
 */
#include "game/hero/MaceHead.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/Enemy.h"
#include "game/world/Barrel.h"
#include "game/world/DestroyableCar.h"

namespace {
constexpr const char* kEnemyTag = "Enemy";
}

void MaceHead::FixedUpdate() {
    // The base step comes first, so Striking below judges this step's smoothed velocity.
    MacePart::FixedUpdate();
    const bool striking = Striking();
    const double now = engine::Time::Seconds();
    // Sounds only on the change from slow to striking. A change inside the gap is dropped, not
    // delayed.
    if (striking && !_wasStriking && now - _lastSwingSound >= kSwingSoundGap) {
        engine::Audio::Play(kSwingSound, GetTransform().Position());
        _lastSwingSound = now;
    }
    _wasStriking = striking;
}

void MaceHead::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = collision.collider->GetGameObject();
    if (other.Tag() == kEnemyTag) {
        if (Enemy* enemy = StruckEnemyOf(*collision.collider))
            StrikeEnemy(*enemy, collision);
        return;
    }
    if (auto* car = other.GetComponent<DestroyableCar>()) {
        if (Striking())
            car->MaceHit(Force());
    } else if (auto* barrel = other.GetComponent<Barrel>()) {
        if (Striking())
            barrel->Hit();
    }
}
