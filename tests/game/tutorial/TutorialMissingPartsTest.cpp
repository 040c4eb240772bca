/*
 * Runs the tutorial in small scenes that each lack something it looks for: a marker, a button, the
 * aiming surface or the minigun. The pattern is the same throughout: Load builds the scene, a step
 * is started directly on the tutorial, and the collected error lines are compared. A missing part
 * must cost one error line and the step, never leave time stopped and never save progress that was
 * not made.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/KeySave.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialHighlightPanel.h"
#include "game/ui/menus/MinigunPanel.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// A tutorial with its menu overlay and whatever else a case gives, and no raid screens.
class TutorialMissingParts : public RaidWorld {
protected:
    // The extra objects are pasted in after the Tutorial object as further children of the canvas.
    // The text must therefore begin with a comma, or be empty. Both overlay fields refer to the
    // same hint object, so one panel serves the menu steps and the level-2 steps.
    void Load(const std::string& objects) {
        LoadSceneText(R"({"objects": [
          {"name": "Game", "components": [{"type": "Game"}]},
          {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
           "children": [
            {"name": "Tutorial", "components": [{"type": "RectTransform"},
              {"type": "Tutorial", "fields": {"_tutorMenu": {"ref": "Canvas/Tutorial/Menu Hint"},
                                              "_tutorLvl2": {"ref": "Canvas/Tutorial/Menu Hint"}}}],
             "children": [{"name": "Menu Hint", "active": false, "components": [
               {"type": "RectTransform"}, {"type": "TutorialHighlightPanel"}]}]})" +
                      objects + "]}]}");
        StepFrames(2);
        tutorial = Tutorial::Instance();
    }
    // Keeps only the lines about the tutorial and the minigun panel, because other components in
    // so bare a scene may report missing parts of their own.
    std::vector<std::string> TutorialErrors() const {
        std::vector<std::string> lines;
        for (const std::string& line : errorLines) {
            if (line.find("Tutorial") != std::string::npos ||
                line.find("MinigunPanel") != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }

    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialMissingParts, AMissingMenuMarkerSkipsTheStep) {
    Load("");
    tutorial->ActivateRepair1();
    EXPECT_FALSE(Find("Canvas/Tutorial/Menu Hint").ActiveSelf());
    ASSERT_EQ(TutorialErrors().size(), 1u);
    EXPECT_EQ(TutorialErrors()[0], "Tutorial finds no marker 5; step skipped");
}

TEST_F(TutorialMissingParts, AMarkerWithoutAButtonSkipsTheStepAndSavesNoFlag) {
    Load(R"(, {"name": "Repair", "components": [{"type": "RectTransform"},
               {"type": "TutorialObject", "fields": {"_id": 6}}]})");
    tutorial->ActivateRepair2();
    ASSERT_TRUE(Find("Canvas/Tutorial/Menu Hint").ActiveSelf());
    // The marker is there, so the overlay opens; the missing button comes to light only when the
    // overlay is closed.
    Find("Canvas/Tutorial/Menu Hint").GetComponent<TutorialHighlightPanel>()->Close();
    EXPECT_FALSE(Tutorial::MinigunRepaired());
    ASSERT_EQ(TutorialErrors().size(), 1u);
    EXPECT_EQ(TutorialErrors()[0], "Tutorial finds no button on marker 6; step skipped");
}

TEST_F(TutorialMissingParts, NoAimingSurfaceToResumeIsReportedAndTimeGoesOn) {
    Load(R"(, {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
              {"template": "Prefabs/Collector", "name": "Leader"},
              {"name": "Camera", "tag": "MainCamera", "position": [0, 10, -10],
               "rotation": [45, 0, 0], "components": [{"type": "Camera"}]},
              {"name": "Car", "position": [0, 0, 3],
               "components": [{"type": "TutorialObject", "fields": {"_id": 0}}]})");
    tutorial->ActivateLevel2();
    // Just past the half-second wait, with the car 3 away from the leader at the origin, so the
    // hint has opened and stopped time.
    StepSeconds(0.6f);
    ASSERT_EQ(engine::Time::TimeScale(), 0);
    // Closing must restore the time scale even though there is no joystick to hand the finger back
    // to; otherwise the raid would stay frozen.
    Find("Canvas/Tutorial/Menu Hint").GetComponent<TutorialHighlightPanel>()->Close();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // The ambulance's marker is missing too: that step goes the same way.
    EXPECT_EQ(TutorialErrors(),
              (std::vector<std::string>{"Tutorial finds no aiming surface to resume",
                                        "Tutorial finds no marker 1; step skipped"}));
}

TEST_F(TutorialMissingParts, ARepairWithoutAMinigunIsSavedAndReported) {
    KeySave::SetInt(KeySave::minigunWear, 50);
    Load(R"(, {"name": "Window", "active": false, "components": [{"type": "RectTransform"},
               {"type": "MinigunPanel"}]})");
    auto* panel = Find("Canvas/Window").GetComponent<MinigunPanel>();
    // The window starts inactive, so it has to be opened before the repair.
    panel->Open();
    panel->Repair(20);
    // 50 - 20 = 30: the new wear is saved although there is no minigun to show it on.
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), 30);
    ASSERT_EQ(TutorialErrors().size(), 1u);
    EXPECT_NE(TutorialErrors()[0].find("finds no minigun"), std::string::npos);
}

}  // namespace
