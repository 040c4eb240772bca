/*
 * Passes what the soldier does on to animator parameters. Awake looks up both components once and
 * subscribes to the soldier's events; one-off actions then arrive through the handlers, while
 * Update polls the agent's velocity. Each of them checks its references again, so a missing
 * animator only means that nothing plays.
 */
#include "game/defenders/SoldierAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kStill = 1e-5f;
constexpr int kUpperBodyLayer = 1;
}  // namespace

void SoldierAnimator::Awake() {
    _soldier = GetComponent<Soldier>();
    _animator = GetComponentInChildren<engine::Animator>(true);
    Soldier* soldier = _soldier.Get();
    if (!soldier) {
        engine::Log::Error("SoldierAnimator on '" + Name() + "' has no Soldier beside it");
        return;
    }
    soldier->OnShoot.Subscribe(this, &SoldierAnimator::Soldier_OnShoot);
    soldier->OnChangeMove.Subscribe(this, &SoldierAnimator::Soldier_OnChangeMove);
    soldier->OnReloading.Subscribe(this, &SoldierAnimator::Soldier_OnReloading);
    soldier->OnDie.Subscribe(this, &SoldierAnimator::Soldier_OnDie);
}

void SoldierAnimator::Update() {
    engine::Animator* animator = _animator.Get();
    const Soldier* soldier = _soldier.Get();
    // The soldier finds its agent in Start, after this component's Awake, so it is asked for every
    // frame and may be null at first.
    const engine::NavMeshAgent* agent = soldier ? soldier->Agent() : nullptr;
    if (!animator || !agent)
        return;
    engine::Vec3 velocity = agent->Velocity();
    // Only the direction counts, not the speed. A near-zero velocity becomes zero, as normalizing
    // it would give a meaningless direction.
    velocity = engine::math::Magnitude(velocity) <= kStill ? engine::Vec3(0)
                                                           : engine::math::Normalized(velocity);
    const float yaw = soldier->GetTransform().EulerAngles().y;
    // Turning back by the yaw makes the direction relative to the body: walking straight ahead
    // gives horizontal 0 and vertical 1 whichever way the soldier faces.
    const engine::Vec3 local = engine::math::AngleAxis(-yaw, engine::math::kUp) * velocity;
    animator->SetFloat("InputHorizontal", local.x);
    animator->SetFloat("InputVertical", local.z);
}

void SoldierAnimator::Soldier_OnShoot() {
    if (auto* animator = _animator.Get())
        animator->SetTrigger("shoot");
}

void SoldierAnimator::Soldier_OnChangeMove(bool move) {
    if (auto* animator = _animator.Get())
        animator->SetBool("move", move);
}

void SoldierAnimator::Soldier_OnReloading() {
    if (auto* animator = _animator.Get())
        animator->SetTrigger("reload");
}

void SoldierAnimator::Soldier_OnDie() {
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger("death");
        animator->SetInteger("deathId", engine::Random::Range(0, kDeathAnimations));
        // The layer's weight drops to 0 so that its pose does not cover the death animation; the
        // count check spares animators with a single layer.
        if (animator->LayerCount() > kUpperBodyLayer)
            animator->SetLayerWeight(kUpperBodyLayer, 0);
    }
}
