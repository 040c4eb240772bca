#include "game/enemies/EnemyAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void EnemyAnimator::Awake() {
    _enemy = GetComponent<Enemy>();
    _animator = GetComponentInChildren<engine::Animator>(true);
    Enemy* enemy = _enemy.Get();
    if (!enemy) {
        engine::Log::Error("EnemyAnimator on '" + Name() + "' has no Enemy beside it");
        return;
    }
    enemy->OnStartMove.Subscribe(this, &EnemyAnimator::Enemy_OnStartMove);
    enemy->OnStopMove.Subscribe(this, &EnemyAnimator::Enemy_OnStopMove);
    enemy->OnAttack.Subscribe(this, &EnemyAnimator::Enemy_OnAttack);
}

// An Animator on a child wakes after this component and starts its controller afresh then, so
// the idle offset waits for the first frame.
void EnemyAnimator::Start() {
    if (auto* animator = _animator.Get())
        animator->Play("idle", -1, engine::Random::Range(0.0f, kMaxIdleOffset));
}

void EnemyAnimator::Enemy_OnStartMove() {
    if (auto* animator = _animator.Get())
        animator->SetBool("walk", true);
}

void EnemyAnimator::Enemy_OnStopMove() {
    if (auto* animator = _animator.Get())
        animator->SetBool("walk", false);
}

void EnemyAnimator::Enemy_OnAttack() {
    if (auto* animator = _animator.Get())
        animator->SetTrigger("hit");
}
