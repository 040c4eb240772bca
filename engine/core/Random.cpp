/*
 * Draws all random values from one global 64-bit state. Each helper comes down to Next, which
 * advances that state, so a result depends on the seed and on how many draws came before it. The
 * sphere and circle helpers redraw until a point fits and therefore use a varying number of draws.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
constexpr uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;
uint64_t gState = kDefaultSeed;

// splitmix64: tiny, fast and the same on every platform.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    gState = seed;
}

uint64_t Random::Next() {
    return SplitMix(gState);
}

float Random::Value() {
    // 24 random bits over [0, 2^24] so both ends can come up.
    return static_cast<float>(Next() % ((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widening first keeps the subtraction from overflowing when the range spans most of int.
    // Range(3, 7) has a span of 4 and yields 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

Vec3 Random::InsideUnitSphere() {
    // Points from the enclosing cube are kept only inside the ball, which leaves them evenly
    // spread. The ball fills about 52% of the cube, so two tries are typical.
    for (;;) {
        Vec3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f)
            return v;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f)
            return v;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 v = InsideUnitSphere();
        float len = glm::length(v);
        // Points very close to the centre are redrawn, as dividing by a length near zero would be
        // inaccurate or undefined.
        if (len > 1e-3f)
            return v / len;
    }
}

Quat Random::Rotation() {
    return math::Euler({Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f)});
}

}  // namespace engine
