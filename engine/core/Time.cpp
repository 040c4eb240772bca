/*
 * Holds one process-wide set of time values and raises fixed steps below 0.0001 to that floor.
 */
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float kMinFixedStep = 0.0001f;
}

Time::Values& Time::State() {
    static Values values;
    return values;
}

void Time::SetFixedDeltaTime(float step) {
    State().fixedDeltaTime = step < kMinFixedStep ? kMinFixedStep : step;
}

}  // namespace engine
