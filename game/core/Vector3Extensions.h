#pragma once
// Small vector helpers the engine's math does not offer.
#include "engine/core/Math.h"

class Vector3Extensions {
public:
    // (1 / x, 1 / y, 1 / z); a zero component gives an infinite one.
    static engine::Vec3 Invert(engine::Vec3 v) { return {1.0f / v.x, 1.0f / v.y, 1.0f / v.z}; }
};
