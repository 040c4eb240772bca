/*
 * Translates a collector's events into animator parameters. Awake finds both components and
 * subscribes once; from then on nothing runs here until the collector raises an event. Each
 * handler asks the Ref for the animator again, so an event that comes without a live animator is
 * dropped.
 */
#include "game/civilians/CollectorAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Random.h"

void CollectorAnimator::Awake() {
    _collector = GetComponent<Collector>();
    _animator = GetComponentInChildren<engine::Animator>(true);
    Collector* collector = _collector.Get();
    // Without a collector there is nothing to subscribe to, so this is reported and setup stops. A
    // missing animator goes unreported; the handlers then do nothing.
    if (!collector) {
        engine::Log::Error("CollectorAnimator on '" + engine::CutForMessage(Name()) +
                           "' has no Collector beside it");
        return;
    }
    collector->OnAttack.Subscribe(this, &CollectorAnimator::Collector_OnAttack);
    collector->OnChangeMove.Subscribe(this, &CollectorAnimator::Collector_OnChangeMove);
    collector->OnExtractStateChanged.Subscribe(this,
                                               &CollectorAnimator::Collector_OnExtractStateChanged);
    collector->OnDie.Subscribe(this, &CollectorAnimator::Collector_OnDie);
}

void CollectorAnimator::Collector_OnAttack() {
    if (auto* animator = _animator.Get())
        animator->SetTrigger("attack");
}

void CollectorAnimator::Collector_OnChangeMove(bool move) {
    if (auto* animator = _animator.Get())
        animator->SetBool("move", move);
}

void CollectorAnimator::Collector_OnExtractStateChanged(bool extract) {
    if (auto* animator = _animator.Get())
        animator->SetBool("extract", extract);
}

void CollectorAnimator::Collector_OnDie() {
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger("death");
        animator->SetInteger("deathId", engine::Random::Range(0, kDeathAnimations));
    }
}
