#pragma once
// How a filled UIImage shows part of itself. Points are fractions (u, v) of the image's
// rectangle from its lower-left corner; the drawing uses these same rules.
#include "engine/core/Math.h"

namespace engine {

enum class FillMethod {
    Horizontal = 0,  // a bar growing from the left (or right) edge
    Radial360 = 1,   // a pie growing clockwise from the top
};

enum class FillOrigin {
    Left = 0,  // horizontal fills only
    Right = 1,
};

// The u range [first, second] a horizontal fill of `amount` (0..1) covers.
Vec2 HorizontalFillSpan(FillOrigin origin, float amount);
// How far round the point lies from the top, clockwise about the centre, as a fraction 0..1
// of a turn (the top itself is 0; the centre counts as 0).
float RadialFillFraction(Vec2 uv);
// Whether a fill of `amount` (clamped to 0..1) shows the point.
bool FillCovers(FillMethod method, FillOrigin origin, float amount, Vec2 uv);

}  // namespace engine
