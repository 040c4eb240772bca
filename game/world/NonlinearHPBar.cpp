/*
 * Maps health to a fill amount by two straight lines that meet at kKnee, so the bar does not jump
 * there; without a fill image nothing is written.
 */
#include "game/world/NonlinearHPBar.h"

#include "engine/core/GameObject.h"

namespace {
constexpr float kKnee = 0.5f;
constexpr float kLowSlope = 0.5f;
constexpr float kHighSlope = 0.75f;
}  // namespace

float NonlinearHPBar::FillFor(float value) {
    if (value <= kKnee)
        return value * kLowSlope;
    return (value - kKnee) * kHighSlope + kKnee * kLowSlope;
}

void NonlinearHPBar::UpdateVisual(float value) {
    if (engine::UIImage* fill = FillImage())
        fill->SetFillAmount(FillFor(value));
}
