#pragma once
// UiTweens: tweens on screen controls, kept here so that engine/routine knows nothing of the
// interface layer. They are ordinary tweens: options chain on the handle as in Tweens.h.
//
//   UiTweens::Fade(group, 0, 0.3f).SetRealTime(true).OnComplete([this] { ... });
#include "engine/routine/Tween.h"

namespace engine {

class CanvasGroup;

class UiTweens {
public:
    // Alpha from its start value to `to`; speed-based: alpha per second.
    static TweenHandle Fade(CanvasGroup& target, float to, float duration);
};

}  // namespace engine
