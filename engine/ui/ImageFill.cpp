/*
 * Decides which points of an image a fill shows: a bar compares u with a span, a pie compares the
 * angle with the amount.
 */
#include "engine/ui/ImageFill.h"

#include <cmath>
#include <numbers>

namespace engine {

Vec2 HorizontalFillSpan(FillOrigin origin, float amount) {
    float a = math::Clamp01(amount);
    return origin == FillOrigin::Right ? Vec2(1 - a, 1) : Vec2(0, a);
}

float RadialFillFraction(Vec2 uv) {
    Vec2 d = uv - Vec2(0.5f);
    // atan2(x, y) measures from +y towards +x: from the top, clockwise.
    float angle = std::atan2(d.x, d.y);
    // atan2 is negative on the left half; the middle of the left edge gives -π/2, which becomes
    // 3π/2, or 0.75 of a turn.
    if (angle < 0)
        angle += 2 * std::numbers::pi_v<float>;
    return angle / (2 * std::numbers::pi_v<float>);
}

bool FillCovers(FillMethod method, FillOrigin origin, float amount, Vec2 uv) {
    float a = math::Clamp01(amount);
    // A full pie skips the angle test, because just left of the top rounding can bring the
    // fraction to exactly 1.
    if (method == FillMethod::Radial360)
        return a >= 1 || RadialFillFraction(uv) < a;
    Vec2 span = HorizontalFillSpan(origin, a);
    // Without a > 0 an empty bar would still show its edge, where u equals both ends of the span.
    return a > 0 && uv.x >= span.x && uv.x <= span.y;
}

}  // namespace engine
