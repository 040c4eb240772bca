// The first hero raid's word on the two sticks: shown until both have been used, then never.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/core/Game.h"
#include "game/helicopter/Joystick.h"
#include "game/hero/TwinSticksHint.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class TwinSticksHintTest : public RaidWorld {
protected:
    void SetUp() override { Load(); }
    void TearDown() override {
        // The stick axes are static and outlive the scene; left pushed, they would count as use in
        // the next test.
        Joystick::SetInputMoveAxes(engine::Vec2(0));
        Joystick::SetInputRotateAxes(engine::Vec2(0));
    }
    // Builds a game and the hint, whose text object starts inactive. The test calls this a second
    // time to stand for a later raid.
    void Load() {
        LoadSceneText(R"({"objects": [
          {"name": "Game", "components": [{"type": "Game"}]},
          {"name": "Sticks", "components": [{"type": "TwinSticksHint",
             "fields": {"_hint": {"ref": "Sticks/Hint"}}}],
           "children": [{"name": "Hint", "active": false}]}]})");
        StepFrames(1);
    }
    bool Shown() { return Find("Sticks/Hint").ActiveSelf(); }
};

TEST_F(TwinSticksHintTest, ShowsWhileTheRaidRunsUntilBothSticksWereUsed) {
    EXPECT_FALSE(Shown()) << "the start menu";
    Game::Instance()->StartGame();
    StepFrames(1);
    EXPECT_TRUE(Shown());
    Joystick::SetInputMoveAxes({0, 1});
    // A tenth of a second past the learning time, so the move stick has surely had its share and
    // just the turning stick is missing.
    StepSeconds(TwinSticksHint::kLearntSeconds + 0.1f);
    EXPECT_TRUE(Shown()) << "walking alone is not enough";
    Joystick::SetInputMoveAxes(engine::Vec2(0));
    Joystick::SetInputRotateAxes({1, 0});
    StepSeconds(TwinSticksHint::kLearntSeconds + 0.1f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(TwinSticksHint::Done());

    // The scene is built anew, so the new hint component can know of the learning only from what
    // outlasts a scene.
    Load();
    Game::Instance()->StartGame();
    StepFrames(2);
    EXPECT_FALSE(Shown()) << "learnt once, for every later raid";
}

}  // namespace
