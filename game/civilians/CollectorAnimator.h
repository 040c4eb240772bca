#pragma once
// CollectorAnimator: feeds the collector's events to the Animator among its object's children.
// Parameters: bool "move", bool "extract", triggers "attack" and "death", int "deathId" (which of
// the two death animations plays).
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/civilians/Collector.h"

class CollectorAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(CollectorAnimator)
public:
    static constexpr int kDeathAnimations = 2;

protected:
    void Awake() override;

private:
    engine::Ref<Collector> _collector;
    engine::Ref<engine::Animator> _animator;

    void Collector_OnAttack();
    void Collector_OnChangeMove(bool move);
    void Collector_OnExtractStateChanged(bool extract);
    void Collector_OnDie();
};
