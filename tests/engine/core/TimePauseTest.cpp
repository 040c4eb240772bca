// The player's pause: scaled time stands still without touching the time scale, so the window's
// focus pause and a game's own scale come back unchanged.
#include <gtest/gtest.h>

#include "engine/app/FocusPause.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using TimePause = TestWorld;

TEST_F(TimePause, StopsScaledTimeAndKeepsTheScale) {
    engine::Time::SetTimeScale(0.5f);
    StepFrames(1);
    engine::Time::SetPaused(true);
    const double scaled = engine::Time::Seconds();
    const double unscaled = engine::Time::UnscaledSeconds();
    StepFrames(30);
    EXPECT_EQ(engine::Time::DeltaTime(), 0);
    EXPECT_EQ(engine::Time::Seconds(), scaled);
    EXPECT_GT(engine::Time::UnscaledSeconds(), unscaled);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    engine::Time::SetPaused(false);
    StepFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.5f * kFrame);
}

TEST_F(TimePause, OutlastsTheWindowComingBack) {
    engine::FocusPause focus;
    focus.Update(true);  // the window goes away
    engine::Time::SetPaused(true);
    focus.Update(false);  // and comes back
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "the focus pause gave its scale back";
    StepFrames(1);
    EXPECT_EQ(engine::Time::DeltaTime(), 0) << "the player's pause holds";
}

}  // namespace
