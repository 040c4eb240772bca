/*
 * Runs one timed dig per request as a coroutine and reports its end through the stored callback,
 * switching the flag and the animation bool together at both ends.
 */
#include "game/camp/CampDumpWorker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void CampDumpWorker::Awake() {
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void CampDumpWorker::ExtractGear(ExtractFinish onExtractFinish) {
    _onExtractFinish = std::move(onExtractFinish);
    _isExtracting = true;
    SetExtract(true);
    StartRoutine(Extract());
}

engine::Routine CampDumpWorker::Extract() {
    const float spread = engine::Random::Range(-kTimeSpread, kTimeSpread);
    // At a mean of 4 s, a draw of 0.2 waits 4.8 s and a draw of -0.2 waits 3.2 s.
    co_await engine::WaitSeconds{_extractTime + spread * _extractTime};
    // Cleared before the callback runs, so the callback already sees IsExtracting() as false.
    _isExtracting = false;
    SetExtract(false);
    if (_onExtractFinish)
        _onExtractFinish(*this);
}

void CampDumpWorker::SetExtract(bool extract) {
    if (engine::Animator* animator = _animator.Get())
        animator->SetBool("extract", extract);
}
