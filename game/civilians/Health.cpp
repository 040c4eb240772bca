/*
 * Runs a health kit from its appearance to its use. The kit hops aside, lies until MoveToCivil
 * sends it to a collector, then heals that collector and removes itself. If the collector dies
 * during the flight, the kit returns to its spot and can be sent again.
 */
#include "game/civilians/Health.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Tweens.h"
#include "game/civilians/Collector.h"

namespace LevelElement {

namespace {
constexpr engine::Vec3 kCarriedOffset{0, 1.2f, 0};
constexpr float kHealEffectSeconds = 2;
}  // namespace

void Health::Awake() {
    _hasOnScene = true;
    if (auto* collider = GetComponentInChildren<engine::Collider>())
        collider->SetEnabled(false);
    const int degrees = engine::Random::Range(0, 360);
    const engine::Vec3 aside =
        engine::math::AngleAxis(static_cast<float>(degrees), engine::math::kUp) *
        engine::math::kForward;
    engine::Transform& transform = GetTransform();
    engine::Tweens::Jump(transform, transform.Position() + aside, kJumpPower, 1, kJumpSeconds)
        .OnComplete([self = engine::Ref<Health>(this)] {
            if (Health* kit = self.Get())
                kit->Landed();
        });
}

void Health::Landed() {
    _lying = true;
    OnSpawnHealth.Raise(*this);
}

// The flag stays set during the flight to a collector, so the tween is checked too. Once that
// tween is killed the kit counts as lying again with nothing to restore.
bool Health::IsLying() const {
    return _lying && !IsMovingToCivil();
}

bool Health::IsMovingToCivil() const {
    return engine::Tweens::IsActive(_moveToCivil);
}

// The landing spot is fixed when the jump starts; the kit does not follow a collector that walks
// on, yet still heals it on arrival.
void Health::MoveToCivil(Collector& collector) {
    _targetCivil = collector;
    collector.OnDie.Subscribe(this, &Health::TargetCivil_OnDie);
    _moveToCivil =
        engine::Tweens::Jump(GetTransform(), collector.GetTransform().Position() + kCarriedOffset,
                             kMoveToCivilJumpPower, 1, kMoveToCivilSeconds)
            .OnComplete([self = engine::Ref<Health>(this)] {
                if (Health* kit = self.Get())
                    kit->ArriveAtCivil();
            });
}

void Health::ArriveAtCivil() {
    Collector* collector = _targetCivil.Get();
    if (!collector)
        return;
    // The flight is over, so a later death of this collector must not rewind it.
    collector->OnDie.Unsubscribe(this, &Health::TargetCivil_OnDie);
    collector->AddHealth(_addPoints);
    if (const engine::GameObject* effect = _healEffect.Get()) {
        auto& copy = engine::Instantiate(*effect, collector->GetTransform().Position(),
                                         engine::math::Identity(), &collector->GetTransform());
        engine::Destroy(copy, kHealEffectSeconds);
    }
    Take(*collector);
}

// The kit goes back where it lay, free for the next collector.
void Health::TargetCivil_OnDie() {
    _targetCivil.Reset();
    // Rewinding has to come first, while the tween still exists to put the kit back at its start.
    engine::Tweens::Rewind(_moveToCivil);
    engine::Tweens::Kill(_moveToCivil);
}

void Health::Take(Civil&) {
    Take();
}

void Health::Take() {
    // Both flags drop before the event, so listeners already find the kit no longer lying.
    _hasOnScene = false;
    _lying = false;
    OnTakeHealth.Raise();
    engine::Destroy(GetGameObject());
}

}  // namespace LevelElement
