/*
 * Checks how many fixed steps the runtime takes for a list of frame times, a step length and a
 * time scale. Each case hands a counting system to the runtime, sets Time, feeds the frames one by
 * one and compares the total. During each step the system also checks that Time reports the fixed
 * step as its delta.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// Counts fixed steps as a system sees them, with what Time reads during each.
class StepCounter final : public engine::System {
public:
    int steps = 0;
    // Once a step reads a wrong delta this stays false, so one check after the last frame covers
    // the whole run.
    bool deltaWasStep = true;
    void FixedStep(float step) override {
        ++steps;
        deltaWasStep = deltaWasStep && engine::Time::InFixedStep() &&
                       engine::Time::DeltaTime() == step && step == engine::Time::FixedDeltaTime();
    }
};

struct FixedCase {
    const char* name;
    float fixedStep;
    float timeScale;
    std::vector<float> frames;
    int expectedSteps;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.name;
}

class FixedStepTest : public TestWorld, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, RunsTheStepsTheScaledTimeCovers) {
    const FixedCase& c = GetParam();
    auto counter = std::make_unique<StepCounter>();
    // Taken before the move, because the runtime owns the system afterwards; moving the pointer
    // leaves the object at the same address.
    StepCounter& count = *counter;
    runtime.AddSystem(std::move(counter));
    engine::Time::SetFixedDeltaTime(c.fixedStep);
    engine::Time::SetTimeScale(c.timeScale);
    for (float frame : c.frames)
        runtime.Frame(frame);
    EXPECT_EQ(count.steps, c.expectedSteps);
    EXPECT_TRUE(count.deltaWasStep) << "DeltaTime reads the fixed step inside a step";
    EXPECT_FALSE(engine::Time::InFixedStep());
}

const float k60 = 1.0f / 60;

// A 1 s frame stops at 8 steps (0.16 s) and drops the rest, so 0.01 s more adds nothing. A 0.17 s
// frame also takes 8 steps but keeps its 0.01 s, and the next 0.01 s completes the ninth.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(
        FixedCase{"OnePerMatchingFrame", 0.02f, 1, {0.02f, 0.02f, 0.02f, 0.02f, 0.02f}, 5},
        FixedCase{"SixtyHertzFramesCarryTheRemainder", 0.02f, 1, {k60, k60, k60, k60, k60, k60}, 5},
        FixedCase{"ShortFramesAddUp", 0.02f, 1, {0.01f, 0.01f, 0.01f}, 1},
        FixedCase{"LongStep", 0.05f, 1, {0.02f, 0.02f, 0.02f}, 1},
        FixedCase{"SeveralInOneFrame", 0.02f, 1, {0.05f}, 2},
        FixedCase{"DoubleSpeed", 0.02f, 2, {0.02f, 0.02f, 0.02f}, 6},
        FixedCase{"HalfSpeed", 0.02f, 0.5f, {0.02f, 0.02f, 0.02f, 0.02f}, 2},
        FixedCase{"NoneWhilePaused", 0.02f, 0, {0.02f, 0.5f, 1.0f}, 0},
        FixedCase{"LongFrameIsCapped", 0.02f, 1, {1.0f}, 8},
        FixedCase{"CapDropsTheUnsteppedTime", 0.02f, 1, {1.0f, 0.01f}, 8},
        FixedCase{"FrameThatJustFitsTheCapKeepsItsRemainder", 0.02f, 1, {0.17f, 0.01f}, 9}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
