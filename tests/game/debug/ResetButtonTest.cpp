/*
 * Puts a Button and a ResetButton on one object, clicks, and checks whether the scene was
 * replaced. A reload builds an object of the same name through the same callback, so the Ref taken
 * in the fixture is what tells old from new.
 */
#include "game/debug/ResetButton.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "tests/game/core/CodeScenes.h"
#include "tests/support/TestWorld.h"

namespace {

// Not the first scene, so a reload that fell back to index 0 would be noticed.
constexpr int kScene = 3;

class ResetButtonTest : public TestWorld {
protected:
    ResetButtonTest() {
        CodeScenes::Use(runtime, 5, kScene, [](int, engine::Scene& scene) {
            auto& go = CodeScenes::AddObject(scene, "Reset");
            go.AddComponent<engine::Button>();
            go.AddComponent<ResetButton>();
        });
        StepFrames(1);
        reset = engine::SceneManager::ActiveScene().Find("Reset");
    }
    engine::Button& Button() { return *reset->GetComponent<engine::Button>(); }

    engine::Ref<engine::GameObject> reset;
};

TEST_F(ResetButtonTest, ClickReloadsTheScene) {
    Button().Click();
    StepFrames(1);
    EXPECT_FALSE(reset) << "the scene was not reloaded";
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), kScene);
    EXPECT_NE(engine::SceneManager::ActiveScene().Find("Reset"), nullptr);
}

TEST_F(ResetButtonTest, DisabledButtonIgnoresClicks) {
    Button().SetEnabled(false);
    Button().Click();
    StepFrames(1);
    EXPECT_TRUE(reset);
}

}  // namespace
