// The head-up display's minigun indicators and counters, in the game's own "Prefabs/UI/Raid HUD".
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Currency.h"
#include "game/helicopter/Minigun.h"
#include "game/pickups/GearsGetPoint.h"
#include "game/ui/raid/PassPoint.h"
#include "tests/game/helicopter/GunScene.h"

namespace {

// The gun comes first: the indicators look for it when they are enabled, as the level's game
// panel is enabled only at the raid's start.
std::string WithHud(bool gun, const std::string& extra = "") {
    // The extra text is spliced into the middle of the objects array, so a caller passes complete
    // objects and ends each with a comma.
    std::string scene = R"({"objects": [
  {"name": "Game", "components": [{"type": "Game"}]},)" +
                        extra;
    if (gun)
        scene += R"({"template": "Prefabs/Minigun"},)";
    return scene + R"(
  {"name": "Canvas", "components": [{"type": "RectTransform"},
     {"type": "Canvas", "fields": {"_referenceResolution": [540, 960]}}],
   "children": [{"template": "Prefabs/UI/Raid HUD"}]}]})";
}

class RaidHudTest : public GunWorld {
protected:
    // One frame is stepped after loading, so the tests start with the gun and the display both
    // past their first update.
    void Load(bool gun = true, const std::string& extra = "") {
        LoadGun(WithHud(gun, extra));
        StepFrames(1);
    }
    // The component pointer is dereferenced unchecked, so the path, relative to the display's
    // root, must name an object that carries a Text.
    engine::Text& Label(const std::string& path) {
        return *Find("Canvas/Raid HUD/" + path).GetComponent<engine::Text>();
    }
    engine::GameObject& Hud(const std::string& path) { return Find("Canvas/Raid HUD/" + path); }
    float Scale(const std::string& path) { return Hud(path).GetTransform().LocalScale().x; }
};

TEST_F(RaidHudTest, ReloadSwapsTheCrossForAFillingRingInRealTime) {
    Load();
    Minigun* gun = Minigun::Instance();
    engine::GameObject& cross = Hud("Crosshair/Cross");
    engine::GameObject& ring = Hud("Crosshair/Reloading");
    auto* fill = Hud("Crosshair/Reloading/Fill").GetComponent<engine::UIImage>();
    EXPECT_TRUE(cross.ActiveSelf());
    EXPECT_FALSE(ring.ActiveSelf());

    // With the time scale at 0 the ring can fill only from unscaled time. The event is raised by
    // hand, so the gun need not really reload.
    engine::Time::SetTimeScale(0);
    gun->OnReloadingStart.Raise(3);
    EXPECT_FALSE(cross.ActiveSelf());
    EXPECT_TRUE(ring.ActiveSelf());
    // Half of the 3 second reload gives a fill of 0.5. The next 1.6 seconds bring the total to
    // 3.1, just past the end, when the cross must be back.
    StepSeconds(1.5f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.02f);
    StepSeconds(1.6f);
    EXPECT_TRUE(cross.ActiveSelf());
    EXPECT_FALSE(ring.ActiveSelf());
}

TEST_F(RaidHudTest, HeatAndWearBarsFollowTheGun) {
    Load();
    Minigun* gun = Minigun::Instance();
    auto* heat = Hud("Minigun Panel/Heat/Fill").GetComponent<engine::UIImage>();
    auto* wear = Hud("Minigun Panel/Wear/Fill").GetComponent<engine::UIImage>();
    // The pointer is held again before each frame, halfway across the 540 wide screen, to keep the
    // gun firing and heating.
    for (int i = 0; i < 60; ++i) {
        Hold({270, 500});
        StepFrames(1);
    }
    EXPECT_GT(heat->FillAmount(), 0);
    // The bar is compared with the gun's own value instead of a fixed number, so retuning the
    // heating does not break the test.
    EXPECT_NEAR(heat->FillAmount(), gun->HeatingValue(), 0.006f);
    // The bar is first forced to one half, so that the 0 read afterwards can only have come from
    // the event.
    wear->SetFillAmount(0.5f);
    gun->OnWearChange.Raise(0);
    EXPECT_EQ(wear->FillAmount(), 0);
}

TEST_F(RaidHudTest, CountersPunchOnlyWhenTheirValueRisesWhileEnabled) {
    // The money is set before loading, so the label meets 40 as its starting value and not as a
    // rise.
    Currency::SetMoney(40);
    Load();
    engine::Text& money = Label("Money/Text");
    EXPECT_EQ(money.GetText(), "40");
    StepFrames(1);
    EXPECT_FLOAT_EQ(Scale("Money/Text"), 1) << "showing the value on enabling does not punch";

    Currency::SetMoney(30);
    StepFrames(3);
    EXPECT_EQ(money.GetText(), "30");
    EXPECT_FLOAT_EQ(Scale("Money/Text"), 1) << "a decrease does not punch";

    Currency::SetMoney(35);
    // Three frames are few enough to catch the punch under way; 0.3 seconds later the scale has
    // settled at 1 again.
    StepFrames(3);
    EXPECT_EQ(money.GetText(), "35");
    EXPECT_GT(Scale("Money/Text"), 1.01f);
    StepSeconds(0.3f);
    EXPECT_NEAR(Scale("Money/Text"), 1, 1e-4f);

    Currency::SetGears(7);
    // No frame is stepped here: the label has to change within the SetGears call itself.
    EXPECT_EQ(Label("Gears/Text").GetText(), "7");
}

// Loose gears end their flight on the gear counter's icon in the top right corner.
TEST_F(RaidHudTest, TheGearIconIsWhereLooseGearsLand) {
    // The landing point is a world position, so comparing it with the icon takes a main camera to
    // project it.
    Load(true, R"({"name": "Camera", "tag": "MainCamera", "position": [0, 10, -10],
        "rotation": [40, 0, 0], "components": [{"type": "Camera"}]},)");
    GearsGetPoint* point = GearsGetPoint::Instance();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(&point->GetGameObject(), &Hud("Gears/Gear Icon"));
    const engine::Vec2 icon =
        Hud("Gears/Gear Icon").GetComponent<engine::RectTransform>()->ScreenPosition();
    // The limits are x above 351 and y above 816 on the 540 by 960 screen, with y growing upwards.
    EXPECT_GT(icon.x, 540 * 0.65f);
    EXPECT_GT(icon.y, 960 * 0.85f);
    const engine::Vec3 landing = engine::Camera::Main()->WorldToScreenPoint(point->Position());
    EXPECT_NEAR(landing.x, icon.x, 0.5f);
    EXPECT_NEAR(landing.y, icon.y, 0.5f);
}

TEST_F(RaidHudTest, RoundsCountDownQuietlyAndPunchWhenARefillComes) {
    Load();
    // The wait also outlasts any punch from that first rise, so the scale checked below starts
    // from rest.
    StepSeconds(0.3f);  // the gun's first frame filled the magazine after the label showed 0
    engine::Text& rounds = Label("Minigun Panel/Rounds");
    EXPECT_EQ(rounds.GetText(), "200");
    Minigun* gun = Minigun::Instance();
    gun->OnAmmoChange.Raise(150);
    StepFrames(2);
    EXPECT_EQ(rounds.GetText(), "150");
    EXPECT_FLOAT_EQ(Scale("Minigun Panel/Rounds"), 1);
    gun->OnAmmoChange.Raise(200);
    StepFrames(2);
    EXPECT_GT(Scale("Minigun Panel/Rounds"), 1.01f);
}

TEST_F(RaidHudTest, WithoutAGunTheIndicatorsSayItOnceEachAndTheRestWorks) {
    Load(false);
    // Extra frames would push the count past four if an indicator repeated its message every
    // frame.
    StepFrames(5);
    EXPECT_EQ(errorLines.size(), 4u) << "crosshair, heat bar, wear bar, rounds counter";
    for (const std::string& line : errorLines)
        EXPECT_NE(line.find("no Minigun"), std::string::npos) << line;
    Currency::SetMoney(12);
    EXPECT_EQ(Label("Money/Text").GetText(), "12");
}

TEST_F(RaidHudTest, PassPointPulsesYellowWhileItsZoneRunsThenShowsTheResult) {
    // The pass point is loaded alone, without the display or a Game, so it is found at the scene's
    // root.
    LoadSceneText(R"({"objects": [{"template": "Prefabs/UI/Pass Point"}]})");
    auto* point = Find("Pass Point").GetComponent<PassPoint>();
    auto* image = Find("Pass Point").GetComponent<engine::UIImage>();
    point->Activate();
    EXPECT_EQ(image->GetColor(), PassPoint::kRunning);
    // One pulse lasts a second: from 1 up to 1.2 at the half, then back to 1.
    StepSeconds(0.5f);
    EXPECT_NEAR(point->GetTransform().LocalScale().x, 1.2f, 0.02f) << "the top of the pulse";
    StepSeconds(0.5f);
    EXPECT_NEAR(point->GetTransform().LocalScale().x, 1, 0.02f);
    point->Deactivate(false);
    EXPECT_EQ(image->GetColor(), PassPoint::kLost);
    StepFrames(1);
    EXPECT_FLOAT_EQ(point->GetTransform().LocalScale().x, 1);
    // The zone is not activated again in between; the colour follows the latest result.
    point->Deactivate(true);
    EXPECT_EQ(image->GetColor(), PassPoint::kWon);
}

}  // namespace
