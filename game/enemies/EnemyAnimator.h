#pragma once
// EnemyAnimator: feeds the enemy's events to the first Animator on its object or below. Bool
// "walk" follows OnStartMove / OnStopMove, trigger "hit" fires on OnAttack; the state "idle"
// starts at a random point of its first half, so neighbours do not move in step.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

class EnemyAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(EnemyAnimator)
public:
    static constexpr float kMaxIdleOffset = 0.5f;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::Animator> _animator;

    void Enemy_OnStartMove();
    void Enemy_OnStopMove();
    void Enemy_OnAttack();
};
