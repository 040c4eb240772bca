#pragma once
// LevelElement::Health: a health kit that an exploding car drops. It jumps 1 unit aside and lies
// there; the raid's CiviliansController then sends the most damaged collector for it, and once
// that one is near the kit flies to it (MoveToCivil), heals it by `_addPoints` and is taken.
//
// Needs: a trigger or solid collider somewhere on the kit (switched off while it lies).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Tween.h"

class Civil;
class Collector;

namespace LevelElement {

class Health : public engine::Behaviour {
    ENGINE_COMPONENT(Health)
public:
    static constexpr const char* kPrefabPath = "Prefabs/Health";
    static constexpr float kJumpPower = 5;
    static constexpr float kJumpSeconds = 2;
    static constexpr float kMoveToCivilSeconds = 0.5f;
    static constexpr float kMoveToCivilJumpPower = 1.5f;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_addPoints", _addPoints);
        v("_healEffect", _healEffect);
    }

    static bool HasOnScene() { return _hasOnScene; }

    float AddPoints() const { return _addPoints; }
    // Landed and not yet on its way to anyone.
    bool IsLying() const;
    bool IsMovingToCivil() const;

    // Carries the kit to `collector`; on arrival it heals it and is taken.
    void MoveToCivil(Collector& collector);
    // The kit is used up: gone at the end of the frame.
    void Take(Civil& civil);
    // The same for a taker that is no civil (the mace hero).
    void Take();

    // A kit has landed and waits for a collector.
    static inline engine::Event<Health&> OnSpawnHealth;
    engine::Event<> OnTakeHealth;

protected:
    void Awake() override;

private:
    static inline bool _hasOnScene = false;

    float _addPoints = 50;
    engine::Ref<engine::GameObject> _healEffect;
    engine::TweenHandle _moveToCivil;
    engine::Ref<Collector> _targetCivil;
    bool _lying = false;

    void Landed();
    void ArriveAtCivil();
    void TargetCivil_OnDie();
};

}  // namespace LevelElement
