/*
 * Turns a tween's time fraction into progress along a chosen easing curve. Eased is the single
 * entry point: it answers for the two ends itself and passes the open range between them to Curve,
 * which holds the short formulas and hands the piecewise ones to InOutBack and OutBounce.
 */
#include "engine/routine/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kBounceScale = 7.5625f;
// kBounceScale is this value squared, so an arc 1 / kBounceSpan wide reaches exactly 1.
constexpr float kBounceSpan = 2.75f;

// Four parabolas of equal steepness that meet at 1. The added constants are their low points: at t
// = 2 / 2.75 the second arc gives 0.25 + 0.75 = 1, and the third starts from 1 as well.
float OutBounce(float t) {
    if (t < 1 / kBounceSpan)
        return kBounceScale * t * t;
    if (t < 2 / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceScale * t * t + 0.984375f;
}

float InOutBack(float t) {
    const float c = kBackInOutOvershoot;
    // Both halves give 0.5 at t = 0.5, so the join is seamless. At t = 0.25 the result is about
    // -0.1.
    if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((c + 1) * u - c) / 2;
    }
    float u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

float Curve(Ease ease, float t) {
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::OutBack:
            return 1 - u * u * ((kBackOvershoot + 1) * u - kBackOvershoot);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InExpo:
            // Near t = 0 this is about 0.001, not 0; Eased supplies the exact end.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float t) {
    // The ends are pinned so a finished tween lands exactly on its end value, whatever the curve.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return Curve(ease, t);
}

}  // namespace engine
