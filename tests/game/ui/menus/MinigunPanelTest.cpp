/*
 * Runs the minigun window against saved wear, gears and the tutorial's repair flag, and reads the
 * outcome back from the save, the currency and the texts on screen. The parameterized cases call
 * the panel's click handler directly, while the walkthrough test reaches the first repair by
 * tapping the highlight ring.
 */
#include <string>

#include "game/core/Currency.h"
#include "game/ui/menus/MinigunPanel.h"
#include "tests/game/ui/menus/MenuWorld.h"

namespace {

// One row holds the save to start from, the number of repair clicks and what must be left
// afterwards.
struct RepairCase {
    const char* name;
    int wear;
    bool tutorialRepairDone;
    int gears;
    int clicks;
    // After the clicks:
    int wearLeft;
    int gearsLeft;
    const char* condition;
    const char* price;
    bool complete;
};

class MinigunRepair : public MenuWorld, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(MinigunRepair, ShowsTheConditionAndRepairsForGears) {
    const RepairCase& c = GetParam();
    // Two won levels and the recruit done: the repair walkthrough may run; it only highlights.
    OpenLevel({.level = 2,
               .copRecruited = true,
               .minigunRepaired = c.tutorialRepairDone,
               .wear = c.wear,
               .gears = c.gears});
    auto& panel = Get<MinigunPanel>(kMinigunWindow);
    panel.Open();
    for (int i = 0; i < c.clicks; ++i)
        panel.OnRepair_BtnClick();
    StepFrames(1);
    const std::string w = kMinigunWindow;
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), c.wearLeft);
    EXPECT_EQ(Currency::Gears(), c.gearsLeft);
    EXPECT_EQ(TextOf(w + "/Frame/Wear Text"), c.condition);
    EXPECT_EQ(TextOf(w + "/Frame/Repair Panel/Repair Button/Price Text"), c.price);
    EXPECT_EQ(Shown(w + "/Frame/Complete Panel"), c.complete);
    EXPECT_EQ(Shown(w + "/Frame/Repair Panel"), !c.complete) << "shown exactly while worn";
    // The warning's own flag is read here: under a hidden Repair Panel it would count as not shown
    // whatever its flag said.
    EXPECT_EQ(Find(w + "/Frame/Repair Panel/Warning").ActiveSelf(), !c.complete);
}

// A repair takes 20 off the wear for 50 gears, and the text shows 100 minus the wear: 35 worn with
// 120 gears gives 15, 70 and "85 / 100". A wear of 10 stops at 0 for the full 50, a click at wear
// 0 costs nothing, and 40 gears change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinigunRepair,
    ::testing::Values(
        RepairCase{"AsNew", 0, true, 100, 1, 0, 100, "100 / 100", "50", true},
        RepairCase{"OneRepair", 35, true, 120, 1, 15, 70, "85 / 100", "50", false},
        RepairCase{"TwoRepairsToNew", 35, true, 120, 2, 0, 20, "100 / 100", "50", true},
        RepairCase{"NeverBelowZero", 10, true, 100, 1, 0, 50, "100 / 100", "50", true},
        RepairCase{"FreeBeforeTheTutorialRepair", 35, false, 0, 1, 15, 0, "85 / 100", "0", false},
        RepairCase{"TooFewGears", 35, true, 40, 1, 35, 40, "65 / 100", "50", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuWorld, TheRepairButtonIsGreyWithoutTheGears) {
    OpenLevel({.level = 2, .copRecruited = true, .minigunRepaired = true, .wear = 35, .gears = 40});
    Get<MinigunPanel>(kMinigunWindow).Open();
    const std::string button = std::string(kMinigunWindow) + "/Frame/Repair Panel/Repair Button";
    const engine::Color grey = ColorOf(button);
    EXPECT_FLOAT_EQ(grey.r, 0.5f);
    EXPECT_FLOAT_EQ(grey.g, 0.5f);
    // 60 gears cover the price of 50. The window stays open, so the colour has to follow the
    // balance without another Open.
    Currency::SetGears(60);
    StepFrames(1);
    EXPECT_GT(ColorOf(button).g, 0.5f) << "its own colour once the gears suffice";
}

// The walkthrough's repair is free; the very next one is charged although the window has not
// been opened again.
TEST_F(MenuWorld, TheRepairAfterTheWalkthroughsRepairIsPaid) {
    OpenLevel({.level = 2, .copRecruited = true, .wear = 60, .gears = 100});
    ASSERT_TRUE(Shown(kMenuHint)) << "highlights the minigun button";
    Tap(std::string(kMenuHint) + "/Ring");
    ASSERT_TRUE(Shown(kMinigunWindow));
    // The same ring serves both steps: the first tap opened the window, this one makes the repair,
    // taking the wear from 60 to 40 and leaving the 100 gears alone.
    Tap(std::string(kMenuHint) + "/Ring");
    EXPECT_TRUE(Tutorial::MinigunRepaired());
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), 40);
    EXPECT_EQ(Currency::Gears(), 100);

    Get<MinigunPanel>(kMinigunWindow).OnRepair_BtnClick();
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), 20);
    EXPECT_EQ(Currency::Gears(), 50);
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
}

}  // namespace
