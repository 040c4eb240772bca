#include "game/world/HPBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIImage.h"
#include "game/civilians/Collector.h"
#include "game/world/NonlinearHPBar.h"
#include "tests/game/civilians/RaidWorld.h"

// A fighter whose health the test sets by hand.
class TestHealthable : public engine::Behaviour, public IHealthable {
    ENGINE_COMPONENT(TestHealthable)
public:
    float Health() const override { return _health; }
    void SetHealth(float health) {
        // The value is stored before the event goes out, so a listener that reads Health() while
        // handling it sees the new number.
        _health = health;
        OnChangeHealth.Raise(health);
    }
    void Die() { OnDie.Raise(); }

private:
    float _health = 1;
};

namespace {

// A camera pitched down, and a fighter carrying a bar of `barType` one level below its root.
std::string FighterScene(const std::string& barType, bool healthable) {
    // The bar sits under "Model", not directly under the fighter, so its search for a health
    // source has to climb past a parent that has none. Without `healthable` the fighter's
    // component list is simply empty.
    return R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [40, 10, 0],
   "components": [{"type": "Camera"}]},
  {"name": "Fighter", "components": [)" +
           std::string(healthable ? R"({"type": "TestHealthable"})" : "") + R"(],
   "children": [{"name": "Model", "children": [
     {"name": "Bar", "components": [
       {"type": "RectTransform"}, {"type": "Canvas", "fields": {"_renderMode": 1}},
       {"type": ")" +
           barType + R"(", "fields": {"_fillImage": {"ref": "Fighter/Model/Bar/Fill"}}}],
      "children": [{"name": "Fill", "components": [
        {"type": "RectTransform"}, {"type": "UIImage", "fields": {"_type": 1}}]}]}]}]}]})";
}

class HPBarTest : public RaidWorld {
protected:
    // `fighter` is null when `healthable` is false; the other two pointers are set in either case.
    void Load(const std::string& barType, bool healthable = true) {
        LoadSceneText(FighterScene(barType, healthable));
        bar = &Find("Fighter/Model/Bar");
        fill = Find("Fighter/Model/Bar/Fill").GetComponent<engine::UIImage>();
        fighter = Find("Fighter").GetComponent<TestHealthable>();
    }

    engine::GameObject* bar = nullptr;
    engine::UIImage* fill = nullptr;
    TestHealthable* fighter = nullptr;
};

TEST_F(HPBarTest, StaysHiddenUntilHurtThenShowsHealthUntilDeath) {
    Load("HPBar");
    StepFrames(3);
    EXPECT_FALSE(bar->ActiveSelf()) << "never hurt";
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1) << "drawn for the current health while hidden";

    fighter->SetHealth(0.4f);
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
    StepFrames(2);
    // The second change goes to a bar that is already visible, so it checks updating apart from
    // showing.
    fighter->SetHealth(0.1f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.1f);

    fighter->Die();
    EXPECT_FALSE(bar->ActiveSelf());
    // More frames run to make sure that nothing brings the bar back after death.
    StepFrames(2);
    EXPECT_FALSE(bar->ActiveSelf());
}

TEST_F(HPBarTest, KeepsTheCameraRotationWhileShown) {
    Load("HPBar");
    StepFrames(1);
    // The bar has to be hurt into view first, as the rotation is only kept while it is shown.
    fighter->SetHealth(0.5f);
    engine::Transform& camera = Find("Camera").GetTransform();
    // The fighter turns as well, so a bar that merely inherited its parent's rotation would fail.
    Find("Fighter").GetTransform().SetEulerAngles({0, 75, 0});
    camera.SetEulerAngles({55, -20, 0});
    StepFrames(1);
    const engine::Quat turned = bar->GetTransform().Rotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(turned, camera.Rotation())), 1, 1e-5f);
}

TEST_F(HPBarTest, WithoutAHealthableLogsOnceAndHides) {
    Load("HPBar", false);
    // Three frames run, so an error logged every frame would give three lines instead of one.
    StepFrames(3);
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_NE(errorLines[0].find("no IHealthable"), std::string::npos) << errorLines[0];
    EXPECT_FALSE(bar->ActiveSelf());
}

struct FillCase {
    float health;
    float fill;
};

class NonlinearFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(NonlinearFill, FollowsTwoSlopes) {
    EXPECT_FLOAT_EQ(NonlinearHPBar::FillFor(GetParam().health), GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(Table, NonlinearFill,
                         ::testing::Values(FillCase{0, 0}, FillCase{0.2f, 0.1f},
                                           FillCase{0.5f, 0.25f}, FillCase{0.8f, 0.475f},
                                           FillCase{1, 0.625f}));

TEST_F(HPBarTest, NonlinearBarShowsItsCurveOnTheImage) {
    Load("NonlinearHPBar");
    StepFrames(1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.625f);
    fighter->SetHealth(0.8f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.475f);
}

TEST_F(HPBarTest, CollectorsCarryABarThatShowsTheirFirstWound) {
    LoadSceneText(R"({"objects": [
      {"name": "Game", "components": [{"type": "Game"}]},
      {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
      {"template": "Prefabs/Collector", "name": "Leader"}]})");
    StepFrames(1);
    engine::GameObject& carried = Find("Leader/HP Bar");
    auto* carriedBar = carried.GetComponent<HPBar>();
    ASSERT_NE(carriedBar, nullptr);
    auto* leader = Find("Leader").GetComponent<Collector>();
    // The bar must have found the collector itself, since the hit below is dealt to the collector
    // and read from the bar.
    EXPECT_EQ(carriedBar->Healthable(), leader);
    EXPECT_FALSE(carried.ActiveSelf());

    leader->EnemyHit(StandInEnemy(), 30, false);
    EXPECT_TRUE(carried.ActiveSelf());
    auto* carriedFill = Find("Leader/HP Bar/Fill").GetComponent<engine::UIImage>();
    // The hit of 30 must take the fill from full to 0.7.
    EXPECT_FLOAT_EQ(carriedFill->FillAmount(), 0.7f);
    EXPECT_TRUE(errorLines.empty());
}

}  // namespace
