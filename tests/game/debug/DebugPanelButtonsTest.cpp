/*
 * Taps the buttons of the debug panel template with a simulated pointer, so the link from a button
 * to its handler is tested along with the effect. Open sets the availability, loads the panel and
 * runs its first frame; Tap then finds a button by path and presses and releases at its centre.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "game/debug/DebugPanel.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// The shipped panel, as the levels carry it.
class DebugPanelButtons : public RaidWorld {
protected:
    void Open(bool available) {
        // Set before the scene is loaded, so that the panel finds the flag in place when it
        // starts.
        DebugPanel::SetAvailable(available);
        LoadSceneText(R"({"objects": [{"template": "Prefabs/UI/Debug Panel"}]})");
        StepFrames(1);
    }
    // The flag is static and outlives the scene, so it is put back for the tests that follow.
    void TearDown() override { DebugPanel::SetAvailable(false); }

    void Tap(const std::string& path) {
        const engine::Vec2 point =
            Find(path).GetComponent<engine::RectTransform>()->ScreenRect().Center();
        // Press and release get a frame each, so the input is seen going down and then up.
        engine::Input::SetPointer(point, true);
        StepFrames(1);
        engine::Input::SetPointer(point, false);
        StepFrames(1);
    }
};

TEST_F(DebugPanelButtons, HiddenUnlessTheGameWasStartedWithDebug) {
    Open(false);
    EXPECT_FALSE(Find("Debug Panel/Open Button").ActiveSelf());
    EXPECT_FALSE(Find("Debug Panel/Menu").ActiveSelf());
}

TEST_F(DebugPanelButtons, EveryButtonReachesItsHandler) {
    Open(true);
    ASSERT_TRUE(Find("Debug Panel/Open Button").ActiveSelf());
    Tap("Debug Panel/Open Button");
    ASSERT_TRUE(Find("Debug Panel/Menu").ActiveSelf());
    Tap("Debug Panel/Menu/Frame/Money Button");
    Tap("Debug Panel/Menu/Frame/Gears Button");
    // FindChild is used because Find fails the test when the object is missing, and here it must
    // be missing.
    EXPECT_EQ(Find("Debug Panel/Menu/Frame").FindChild("Mediation Button"), nullptr)
        << "a button that did nothing";
    EXPECT_EQ(Currency::Money(), 1000);
    EXPECT_EQ(Currency::Gears(), 1000);
    Tap("Debug Panel/Menu/Frame/Close Button");
    EXPECT_FALSE(Find("Debug Panel/Menu").ActiveSelf());
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
}

TEST_F(DebugPanelButtons, RestartReloadsTheLevel) {
    Open(true);
    // A Ref turns empty when its object is destroyed, which shows that the panel found after the
    // restart is a new one.
    engine::Ref<engine::GameObject> panel = &Find("Debug Panel");
    Tap("Debug Panel/Open Button");
    Tap("Debug Panel/Menu/Frame/Restart Button");
    StepFrames(1);
    EXPECT_FALSE(panel) << "the scene was not reloaded";
    EXPECT_NE(runtime.ActiveScene().Find("Debug Panel"), nullptr);
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
}

TEST_F(DebugPanelButtons, ClearAllSavesWipesTheProgress) {
    Open(true);
    Currency::SetMoney(40);
    Tap("Debug Panel/Open Button");
    Tap("Debug Panel/Menu/Frame/Clear Saves Button");
    EXPECT_FALSE(engine::Prefs::HasKey(KeySave::money));
}

}  // namespace
