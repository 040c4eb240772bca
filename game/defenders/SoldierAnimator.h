#pragma once
// SoldierAnimator: feeds the soldier's events and motion to the Animator among its object's
// children: trigger "shoot", bool "move", trigger "reload", trigger "death" with int "deathId"
// (0 or 1; layer 1 is switched off), and every frame the walking direction relative to the
// facing in "InputHorizontal" and "InputVertical", for strafing while it aims.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/defenders/Soldier.h"

class SoldierAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(SoldierAnimator)
public:
    static constexpr int kDeathAnimations = 2;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<Soldier> _soldier;
    engine::Ref<engine::Animator> _animator;

    void Soldier_OnShoot();
    void Soldier_OnChangeMove(bool move);
    void Soldier_OnReloading();
    void Soldier_OnDie();
};
