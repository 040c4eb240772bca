#pragma once
// Rect and RectFrame: the rectangles screen controls are laid out in.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle; `min` is its lower-left corner.
struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    // Lower and left edges inside, upper and right edges outside, so neighbours never share a
    // point.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    bool operator==(const Rect&) const = default;
};

// Where a control sits: its own rectangle (`size`, with `pivot` as a fraction of it) in local
// units whose origin is the pivot, and the mapping of those units into its canvas's output
// space (screen pixels for an overlay canvas): output = offset + scale * local.
struct RectFrame {
    Vec2 offset{0};
    Vec2 scale{1};
    Vec2 size{0};
    Vec2 pivot{0.5f};

    // The local rectangle (origin at the pivot).
    Rect Local() const { return {-pivot * size, (Vec2(1) - pivot) * size}; }
    Vec2 ToOutput(Vec2 local) const { return offset + scale * local; }
    // The rectangle in output space; a negative scale flips it but keeps min below max.
    Rect Output() const {
        Rect local = Local();
        Vec2 a = ToOutput(local.min), b = ToOutput(local.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

}  // namespace engine
