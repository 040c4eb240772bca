#pragma once
// TextAnchor: nine points of a rectangle, for text alignment and layout child alignment.
#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// The anchor as fractions of a rectangle from its lower-left corner: x 0, 0.5 or 1 (left to
// right), y 1, 0.5 or 0 (upper to lower). Values outside the nine read as UpperLeft.
inline Vec2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    if (i < 0 || i > 8)
        i = 0;
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
