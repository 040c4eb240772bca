/*
 * Computes the deadline a frame loop sleeps to, each one period after the last unless the loop has
 * fallen behind.
 */
#include "engine/app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

namespace {

// A rate of 0 or less counts as 1, so the division stays finite.
FramePacer::Clock::duration Period(int framesPerSecond) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1)));
}

}  // namespace

FramePacer::FramePacer(int framesPerSecond) : _period(Period(framesPerSecond)) {}

void FramePacer::SetRate(int framesPerSecond) {
    _period = Period(framesPerSecond);
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
    _due = _due ? *_due + _period : now + _period;
    // With a 10 ms period and 100 due last, ending at 104 gives 110, but ending at 125 gives 125.
    if (*_due < now)
        _due = now;
    return *_due;
}

void FramePacer::Wait() {
    std::this_thread::sleep_until(Next(Clock::now()));
}

}  // namespace engine
