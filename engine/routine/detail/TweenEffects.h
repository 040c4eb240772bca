#pragma once
// The tween kinds that follow a shape of their own rather than a straight blend: jumps, punches
// and shakes. Engine-private: Tweens.cpp builds them.
#include <memory>

#include "engine/core/Math.h"
#include "engine/routine/TweenManager.h"

namespace engine {

class Transform;

std::unique_ptr<TweenAction> MakeJumpAction(Transform& target, Vec3 endPosition, float jumpPower,
                                            int numJumps);
// `duration` sets the number of swings (`vibrato` per second).
std::unique_ptr<TweenAction> MakePunchScaleAction(Transform& target, Vec3 punch, float duration,
                                                  int vibrato, float elasticity);
std::unique_ptr<TweenAction> MakeShakeRotationAction(Transform& target, Vec3 strength,
                                                     float duration, int vibrato, float randomness,
                                                     bool fadeOut);

}  // namespace engine
