/*
 * Watches the living collectors each frame and answers a fresh drop below the low-health line with
 * one sound and a run of edge pulses. Update first prunes the list of collectors already warned,
 * then looks for new ones, then advances the pulse. That list is what keeps a collector that stays
 * low from warning again every frame.
 */
#include "game/ui/raid/LowHealthWarning.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameBalance.h"

void LowHealthWarning::Start() {
    if (engine::CanvasGroup* edges = _edges.Get())
        edges->SetAlpha(0);
}

bool LowHealthWarning::Pulsing() const {
    return _pulseSecondsLeft > 0;
}

bool LowHealthWarning::Warned(const Collector& collector) const {
    return std::any_of(_warned.begin(), _warned.end(), [&](const engine::Ref<Collector>& warned) {
        return warned.Get() == &collector;
    });
}

void LowHealthWarning::Update() {
    // Forget the dead and the healed, so a healed collector can warn again.
    std::erase_if(_warned, [](const engine::Ref<Collector>& warned) {
        const Collector* collector = warned.Get();
        return !collector || collector->Health() >= kLowHealth;
    });
    if (const GameBalance* balance = GameBalance::Instance()) {
        for (Collector* collector : balance->AliveCivilians()) {
            const float health = collector->Health();
            if (health > 0 && health < kLowHealth && !Warned(*collector))
                Warn(*collector);
        }
    }
    ShowPulse();
}

void LowHealthWarning::Warn(Collector& collector) {
    _warned.emplace_back(&collector);
    engine::Audio::Play(kWarningSound);
    // 3 pulses of 0.4 s give 1.2 s. Another collector's warning restarts this time instead of
    // adding to it.
    _pulseSecondsLeft = kPulses * kPulseSeconds;
}

void LowHealthWarning::ShowPulse() {
    engine::CanvasGroup* edges = _edges.Get();
    // Counts down even without a canvas group, so Pulsing still comes to an end.
    if (_pulseSecondsLeft > 0)
        _pulseSecondsLeft = std::max(0.0f, _pulseSecondsLeft - engine::Time::UnscaledDeltaTime());
    if (!edges)
        return;
    // Each pulse rises and falls as half a sine wave.
    const float phase = std::fmod(_pulseSecondsLeft, kPulseSeconds) / kPulseSeconds;
    // With 1.0 s left the remainder is 0.2 s, so phase is 0.5 and alpha is at its peak of 0.85.
    edges->SetAlpha(_pulseSecondsLeft > 0 ? kPulseAlpha * std::sin(phase * 3.14159265f) : 0);
}
