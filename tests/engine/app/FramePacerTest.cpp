#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;
using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

TEST(FramePacer, FramesAreDueOnePeriodApart) {
    FramePacer pacer(50);  // 20 ms a frame
    const Clock::time_point start{};
    EXPECT_EQ(pacer.Next(start), start + milliseconds(20));
    // A frame that took 5 ms of its 20 still starts on the beat.
    EXPECT_EQ(pacer.Next(start + milliseconds(25)), start + milliseconds(40));
    EXPECT_EQ(pacer.Next(start + milliseconds(40)), start + milliseconds(60));
}

TEST(FramePacer, ALateFrameRestartsTheBeatInsteadOfCatchingUp) {
    FramePacer pacer(50);
    const Clock::time_point start{};
    pacer.Next(start);
    // Stalled for 200 ms: the next frame goes at once, and the one after a period later.
    EXPECT_EQ(pacer.Next(start + milliseconds(220)), start + milliseconds(220));
    EXPECT_EQ(pacer.Next(start + milliseconds(221)), start + milliseconds(240));
}

TEST(FramePacer, ANewRateTakesOverFromTheNextBeat) {
    FramePacer pacer(50);
    const Clock::time_point start{};
    EXPECT_EQ(pacer.Next(start), start + milliseconds(20));
    pacer.SetRate(100);  // moved to a 100 Hz screen
    EXPECT_EQ(pacer.Next(start + milliseconds(21)), start + milliseconds(30));
    EXPECT_EQ(pacer.Next(start + milliseconds(31)), start + milliseconds(40));
}

TEST(FramePacer, WaitKeepsALoopToTheRate) {
    FramePacer pacer(100);
    const auto start = Clock::now();
    for (int i = 0; i < 10; ++i)
        pacer.Wait();
    EXPECT_GE(Clock::now() - start, milliseconds(100));
}

}  // namespace
