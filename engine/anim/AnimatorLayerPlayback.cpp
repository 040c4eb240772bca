#include "engine/anim/detail/AnimatorLayerPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Whether the time from `from` to `to` passes `mark`: (from, to], or [from, to] for the first
// advance after entering a state, so an event at the entry time fires exactly once.
bool Passes(const StatePlayback& p, double mark) {
    double from = p.previousTime;
    return mark <= p.normalizedTime && (mark > from || (p.includedStart && mark == from));
}

void Advance(const AnimatorStateDef& s, StatePlayback& p, float seconds,
             std::vector<const AnimationEventKey*>* events) {
    p.previousTime = p.normalizedTime;
    p.normalizedTime += static_cast<double>(seconds) * s.speed / s.duration;
    p.includedStart = !p.advanced;
    p.advanced = true;
    if (!events)
        return;
    if (!s.loop) {
        for (const auto& e : s.events) {
            if (Passes(p, e.time))
                events->push_back(&e);
        }
        return;
    }
    // A looping state fires each event once per pass, also when one frame spans several passes.
    const double last = std::floor(p.normalizedTime);
    for (double pass = std::floor(p.previousTime); pass <= last; ++pass) {
        for (const auto& e : s.events) {
            if (Passes(p, pass + e.time))
                events->push_back(&e);
        }
    }
}

// A looping state offers an exit time below 1 once per pass; otherwise the exit is open from the
// exit time on.
bool ExitReached(const AnimatorStateDef& s, const StatePlayback& p, float exitTime) {
    if (!s.loop || exitTime >= 1)
        return p.normalizedTime >= exitTime;
    const double last = std::floor(p.normalizedTime);
    for (double pass = std::floor(p.previousTime); pass <= last; ++pass) {
        if (Passes(p, pass + exitTime))
            return true;
    }
    return false;
}

bool Holds(const AnimatorCondition& c, const AnimatorValue& v) {
    switch (c.type) {
        case AnimatorParameterType::Trigger:
            return v.b;
        case AnimatorParameterType::Bool:
            return v.b == c.boolValue;
        case AnimatorParameterType::Float:
            return c.op == AnimatorConditionOp::Greater ? v.f > c.floatValue : v.f < c.floatValue;
        case AnimatorParameterType::Int:
            switch (c.op) {
                case AnimatorConditionOp::Equals:
                    return v.i == c.intValue;
                case AnimatorConditionOp::NotEquals:
                    return v.i != c.intValue;
                case AnimatorConditionOp::Greater:
                    return v.i > c.intValue;
                case AnimatorConditionOp::Less:
                    return v.i < c.intValue;
                case AnimatorConditionOp::IsSet:
                    return false;
            }
    }
    return false;
}

}  // namespace

void AnimatorLayerPlayback::Reset(const AnimatorLayerDef& def) {
    Jump(def.defaultState, 0);
    _weight = def.defaultWeight;
}

void AnimatorLayerPlayback::Jump(int state, double normalizedTime) {
    _current = StatePlayback{};
    _current.state = state;
    _current.normalizedTime = _current.previousTime = std::max(0.0, normalizedTime);
    _next = StatePlayback{};
    _fadeElapsed = _fadeDuration = 0;
}

void AnimatorLayerPlayback::CrossFade(int state, float seconds) {
    // A new fade starts from where the running one was heading.
    if (InTransition())
        FinishCrossFade();
    if (seconds <= 0) {
        Jump(state, 0);
        return;
    }
    _next = StatePlayback{};
    _next.state = state;
    _fadeElapsed = 0;
    _fadeDuration = seconds;
}

void AnimatorLayerPlayback::FinishCrossFade() {
    _current = _next;
    _next = StatePlayback{};
    _fadeElapsed = _fadeDuration = 0;
}

float AnimatorLayerPlayback::TransitionProgress() const {
    return InTransition() ? std::min(1.0f, _fadeElapsed / _fadeDuration) : 0;
}

void AnimatorLayerPlayback::Step(const AnimatorLayerDef& def, std::vector<AnimatorValue>& values,
                                 float seconds, std::vector<const AnimationEventKey*>& events) {
    // A layer nobody sees keeps time but calls no handlers.
    auto* fired = _weight > 0 ? &events : nullptr;
    Advance(def.states[static_cast<size_t>(_current.state)], _current, seconds, fired);
    if (InTransition()) {
        Advance(def.states[static_cast<size_t>(_next.state)], _next, seconds, fired);
        _fadeElapsed += seconds;
        if (_fadeElapsed >= _fadeDuration)
            FinishCrossFade();
    }
    if (const AnimatorTransitionDef* t = FindTransition(def, values))
        Take(*t, values);
}

const AnimatorTransitionDef* AnimatorLayerPlayback::FindTransition(
    const AnimatorLayerDef& def, const std::vector<AnimatorValue>& values) const {
    auto holds = [&](const AnimatorTransitionDef& t) {
        const auto& source = def.states[static_cast<size_t>(_current.state)];
        if (t.hasExitTime && !ExitReached(source, _current, t.exitTime))
            return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
            return Holds(c, values[static_cast<size_t>(c.parameter)]);
        });
    };
    // Any-state transitions come first and may cut a cross-fade short; they never restart the
    // state they lead to.
    for (const auto& t : def.transitions) {
        if (t.from != AnimatorTransitionDef::kAnyState)
            continue;
        if (t.to == _current.state || t.to == _next.state)
            continue;
        if (holds(t))
            return &t;
    }
    if (InTransition())
        return nullptr;
    for (const auto& t : def.transitions) {
        if (t.from == _current.state && holds(t))
            return &t;
    }
    return nullptr;
}

void AnimatorLayerPlayback::Take(const AnimatorTransitionDef& t,
                                 std::vector<AnimatorValue>& values) {
    for (const auto& c : t.conditions) {
        if (c.type == AnimatorParameterType::Trigger)
            values[static_cast<size_t>(c.parameter)].b = false;
    }
    CrossFade(t.to, t.duration);
}

}  // namespace engine
