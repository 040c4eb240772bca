#pragma once
// Easing curves: map a tween's time fraction to its progress. Every curve starts at exactly 0 and
// ends at exactly 1; the back curves overshoot in between (OutBack rises above 1 before settling).
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    InExpo,
    OutExpo,
};

// Progress at time fraction `t`; `t` is clamped to [0, 1].
float Eased(Ease ease, float t);

}  // namespace engine
