/*
 * Checks an AwardBar loaded from JSON scene text: which bonus belongs to the section under the
 * arrow, and how the arrow moves over time. The parameterised cases load the bar inactive and read
 * its bonus without stepping time. The motion case loads it active, steps the clock and compares
 * the bar's value with the arrow's anchors. Both go through Open, which has to load the scene
 * before the bar can be looked up.
 */
#include "game/ui/raid/AwardBar.h"

#include <string>

#include "engine/content/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "tests/game/core/CodeScenes.h"
#include "tests/support/TestWorld.h"

namespace {

// A bar of five sections, the arrow at `value`, its object active or not.
std::string BarScene(float value, bool active) {
    return R"({"objects": [{"name": "Bar", "active": )" + std::string(active ? "true" : "false") +
           R"(, "components": [
        {"type": "RectTransform"},
        {"type": "AwardBar", "fields": {"_arrow": {"ref": "Bar/Arrow"}, "_speed": 1,
            "_splitValues": [0.2, 0.4, 0.6, 0.8], "_bonusValues": [2, 3, 5, 3, 2],
            "_value": )" +
           std::to_string(value) +
           R"(}}],
        "children": [{"name": "Arrow", "components": [{"type": "RectTransform"}]}]}]})";
}

class AwardBarTest : public TestWorld {
protected:
    AwardBar& Open(float value, bool active) {
        std::string text = BarScene(value, active);
        // The callback captures the text by value, so it keeps its own copy after this method
        // returns.
        CodeScenes::Use(runtime, 1, 0, [text](int, engine::Scene& scene) {
            std::string error;
            EXPECT_TRUE(engine::SceneLoader::LoadText(text, "tests/award_bar", scene, error))
                << error;
        });
        // The bonus cases load the bar inactive, so the search must take inactive objects too.
        return *engine::SceneManager::FindObjectOfType<AwardBar>(true);
    }
};

struct BonusCase {
    float value;
    float bonus;
};

class AwardBarBonus : public AwardBarTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(AwardBarBonus, IsTheBonusOfTheSectionUnderTheArrow) {
    EXPECT_FLOAT_EQ(Open(GetParam().value, false).BonusRate(), GetParam().bonus);
}

// A value exactly on a split belongs to the section on its right: 0.2 gives 3 while 0.19 still
// gives 2, and 0.8 gives 2 while 0.79 gives 3. The ends 0 and 1 fall in the first and last
// sections.
INSTANTIATE_TEST_SUITE_P(Sections, AwardBarBonus,
                         ::testing::Values(BonusCase{0.5f, 5}, BonusCase{0.95f, 2},
                                           BonusCase{0.2f, 3}, BonusCase{0, 2}, BonusCase{0.19f, 2},
                                           BonusCase{0.8f, 2}, BonusCase{0.79f, 3},
                                           BonusCase{1, 2}));

TEST_F(AwardBarTest, ArrowRunsAcrossAndBackAndStaysWhereItStopped) {
    AwardBar& bar = Open(0, true);
    auto* arrow = engine::SceneManager::ActiveScene()
                      .Roots()[0]
                      ->FindChild("Arrow")
                      ->GetComponent<engine::RectTransform>();
    // At speed 1 the arrow crosses the whole bar in a second, so half a second brings it to 0.5,
    // give or take a frame.
    StepSeconds(0.5f);
    EXPECT_NEAR(bar.Value(), 0.5f, 0.02f);
    EXPECT_EQ(arrow->AnchorMin(), arrow->AnchorMax());
    EXPECT_FLOAT_EQ(arrow->AnchorMin().x, bar.Value());
    EXPECT_FLOAT_EQ(arrow->AnchorMin().y, 0.5f);

    // One more second takes it from 0.5 to the end at 1 and back to 0.5; the next 0.4 leaves it at
    // 0.1.
    StepSeconds(1);
    EXPECT_NEAR(bar.Value(), 0.5f, 0.02f) << "on its way back";
    StepSeconds(0.4f);
    EXPECT_NEAR(bar.Value(), 0.1f, 0.02f);

    bar.StopMove();
    const float stopped = bar.Value();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(bar.Value(), stopped);
    EXPECT_FLOAT_EQ(arrow->AnchorMin().x, stopped);
}

}  // namespace
