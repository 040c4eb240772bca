#pragma once
// Test fixture: a fresh headless runtime with in-memory saved progress, a seeded Random, a fixed
// frame time and captured log lines.
//
//   TEST_F(TestWorld, Something) {
//       auto& go = engine::GameObject::Create("x");
//       StepFrames(3);
//       StepSeconds(1.5f);
//       EXPECT_TRUE(LogHas("Not have healthable"));
//   }
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

class TestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    TestWorld();
    ~TestWorld() override;

    void StepFrames(int frames) { runtime.Step(frames, kFrame); }
    // Whole frames covering at least `seconds` of unscaled time.
    void StepSeconds(float seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.999f);
        runtime.Step(frames, kFrame);
    }
    bool LogHas(std::string_view text) const {
        for (const auto& line : logLines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    engine::Runtime runtime;
    std::vector<std::string> logLines;
    std::vector<std::string> errorLines;

private:
    engine::Log::Sink _previousSink;
};
