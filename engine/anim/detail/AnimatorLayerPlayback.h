#pragma once
// Engine-private: the running state machine of one controller layer. The Animator owns one per
// layer and steps them once per frame.
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// A parameter's current value; triggers use `b`.
struct AnimatorValue {
    bool b = false;
    int i = 0;
    float f = 0;
};

struct StatePlayback {
    int state = -1;
    double normalizedTime = 0;   // grows past 1: the integer part counts finished passes
    double previousTime = 0;     // before this frame's advance
    bool advanced = false;       // false until the first advance after entering: the start counts
    bool includedStart = false;  // the last advance counted its starting time
};

class AnimatorLayerPlayback {
public:
    // Back to the layer's default state and weight.
    void Reset(const AnimatorLayerDef& def);
    // Enters `state` at once at `normalizedTime` (>= 0), ending any cross-fade.
    void Jump(int state, double normalizedTime);
    // Cross-fades into `state` over `seconds`; 0 or less switches at once.
    void CrossFade(int state, float seconds);

    // Advances the states by `seconds` (already scaled by the animator's speed), finishes a
    // cross-fade that is done, then takes at most one transition whose conditions hold,
    // consuming its triggers. Appends the events passed this frame, in time order per state.
    void Step(const AnimatorLayerDef& def, std::vector<AnimatorValue>& values, float seconds,
              std::vector<const AnimationEventKey*>& events);

    const StatePlayback& Current() const { return _current; }
    const StatePlayback& Next() const { return _next; }
    bool InTransition() const { return _next.state >= 0; }
    // 0 at the start of a cross-fade, 1 at its end; 0 when none runs.
    float TransitionProgress() const;
    float TransitionDuration() const { return InTransition() ? _fadeDuration : 0; }

    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight; }

private:
    StatePlayback _current;
    StatePlayback _next;  // state -1 when no cross-fade runs
    float _fadeElapsed = 0;
    float _fadeDuration = 0;
    float _weight = 1;

    void FinishCrossFade();
    const AnimatorTransitionDef* FindTransition(const AnimatorLayerDef& def,
                                                const std::vector<AnimatorValue>& values) const;
    void Take(const AnimatorTransitionDef& t, std::vector<AnimatorValue>& values);
};

}  // namespace engine
