#pragma once
// FramePacer: holds a frame loop that has no vsync to a steady rate, so it does not draw as fast
// as the CPU allows. Call Wait() once a frame, after presenting it.
//
//   FramePacer pacer(window.RefreshRate());
//   while (...) { runtime.Frame(dt); window.Present(); pacer.Wait(); }
//
// Frames are due one period apart. A frame that ends late makes the next one due at once and
// starts the count again from there: a stall never becomes a burst of frames catching up.
#include <chrono>
#include <optional>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond);

    // The display's rate changed (the window moved to another screen): frames after the next
    // one due keep to the new period.
    void SetRate(int framesPerSecond);

    // When the next frame may start, for a frame that ended at `now`.
    Clock::time_point Next(Clock::time_point now);
    // Sleeps until the next frame may start.
    void Wait();

private:
    Clock::duration _period;
    std::optional<Clock::time_point> _due;
};

}  // namespace engine
