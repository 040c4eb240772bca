#pragma once
// TweenHandle: names one tween by id, so it never dangles. Once the tween has ended (completed,
// killed, or its target destroyed) the handle is inactive and every call on it does nothing.
// Made by the functions of Tweens (Tweens.h); options chain on the returned handle:
//
//   Tweens::Move(t, to, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//
// Set options right after creating the tween: the delay and speed-based options are read when the
// tween starts (after its delay) and have no effect later.
#include <cstdint>
#include <functional>

#include "engine/routine/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every cycle runs from the start values to the end values
    Yoyo,     // cycles alternate forwards and backwards
};

class TweenHandle {
public:
    TweenHandle() = default;

    uint64_t Id() const { return _id; }
    // True for a handle that was ever made; see Tweens::IsActive for a live tween.
    explicit operator bool() const { return _id != 0; }
    bool operator==(const TweenHandle&) const = default;

    // Default Ease::OutQuad.
    TweenHandle SetEase(Ease ease) const;
    // Total number of cycles: 1 (or 0) plays once, any negative number loops forever.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Reads the duration as a speed (units, degrees or alpha per second): the duration becomes
    // distance / speed when the tween starts. Tweens without a distance (punch, shake, delayed
    // calls) keep their duration.
    TweenHandle SetSpeedBased() const;
    // Seconds before the tween starts, on the tween's own clock.
    TweenHandle SetDelay(float seconds) const;
    // Real (unscaled) time instead of the default scaled time, which stops at a time scale of 0.
    TweenHandle SetRealTime(bool realTime) const;
    // Runs once, after the last cycle, and never for a tween killed without completing or
    // whose target was destroyed.
    TweenHandle OnComplete(std::function<void()> fn) const;
    // Runs after every advance that changed the value.
    TweenHandle OnUpdate(std::function<void()> fn) const;

private:
    friend class TweenManager;
    explicit TweenHandle(uint64_t id) : _id(id) {}
    uint64_t _id = 0;
};

}  // namespace engine
