#pragma once
// Seedable random numbers shared by the whole game, so a seeded headless run repeats exactly.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [min, max] for floats.
    static float Range(float min, float max);
    // Uniform in [min, max) for integers; min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
    static Vec3 OnUnitSphere();
    static Quat Rotation();

private:
    static uint64_t Next();
};

}  // namespace engine
