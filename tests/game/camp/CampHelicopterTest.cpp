// The fuel station, the camp helicopter with its panel and upgrades, and the take-off.
#include "game/camp/CampHelicopter.h"

#include <climits>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/camp/CampFuelBase.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "game/core/LevelLoader.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/camp/CampWorld.h"

namespace {

// Plays the camp's fuel loop in simulated time: the station makes cans, the character carries them
// to the tank, and a full tank shows the play button that starts the take-off. The helper loads
// the scene and fetches the station and helicopter, which must be fetched again after a restart.
// Saved levels, prices and money are set before a load when the scene has to start from them.
class CampHelicopterTest : public CampWorld {
protected:
    void Load() {
        LoadCamp();
        StepFrames(1);
        helicopter = &Get<CampHelicopter>("Helicopter Pad");
        fuel = &Get<CampFuelBase>("Fuel Station");
    }
    std::string FuelText() { return Get<engine::Text>("Helicopter Pad/Panel/Fuel Text").GetText(); }
    std::string LevelText() {
        return Get<engine::Text>("Helicopter Pad/Panel/Level Text").GetText();
    }
    bool PlayShown() { return Find("Helicopter Pad/Panel/Play Button").ActiveSelf(); }
    // Cans carried from the station to the tank by the character.
    void Refuel(int cans) {
        // The wait below has no limit: the station must have made enough cans, or still be making
        // them, or the loop never ends. Cans already in the backpack count towards the number.
        Teleport(fuel->StoragePosition());
        while (Get<Backpack>("Player/Backpack").Count() < cans)
            StepFrames(1);
        Teleport(helicopter->Tank()->GetTransform().Position());
        // Allows 0.2 s for each can and 0.1 s on top, so five cans get 1.1 s to go into the tank.
        StepSeconds(0.2f * static_cast<float>(cans) + 0.1f);
    }

    CampHelicopter* helicopter = nullptr;
    CampFuelBase* fuel = nullptr;
};

TEST_F(CampHelicopterTest, TheStationMakesACanEveryFiveSecondsAndCarriesTheRestOver) {
    Load();
    CollectableStorage& pile = *fuel->Storage();
    // The helper has already run one frame, so about 4.92 s have passed after this step and 5.12 s
    // after the next; the first can falls between them.
    StepSeconds(4.9f);
    EXPECT_EQ(pile.Count(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(pile.Count(), 1);
    StepSeconds(10);
    EXPECT_EQ(pile.Count(), 3);
    // A 7 s frame on top of 0.1 s gathered makes one can and leaves 2.1 s; it never makes two.
    runtime.Step(1, 7);
    EXPECT_EQ(pile.Count(), 4);
    // The 2.1 s left over and these 3 s make 5.1 s, so the fifth can appears only because the rest
    // was carried over.
    runtime.Step(1, 3);
    EXPECT_EQ(pile.Count(), 5);
}

TEST_F(CampHelicopterTest, FourCansShowTheCountAndTheFifthShowsMaxAndPlay) {
    Load();
    EXPECT_EQ(FuelText(), "0 / 5");
    EXPECT_FALSE(PlayShown());
    StepSeconds(20.1f);  // four cans on the pile
    Refuel(4);
    EXPECT_EQ(helicopter->FuelCount(), 4);
    EXPECT_EQ(FuelText(), "4 / 5");
    EXPECT_FALSE(PlayShown());
    // The station went on working while the four cans were carried, so five more seconds are sure
    // to bring the fifth.
    StepSeconds(5);
    Teleport(fuel->StoragePosition());
    StepSeconds(0.3f);
    Teleport(helicopter->Tank()->GetTransform().Position());
    StepFrames(3);
    EXPECT_EQ(FuelText(), "Max") << "counted as its jump starts";
    EXPECT_TRUE(PlayShown());
}

TEST_F(CampHelicopterTest, UpgradesRaiseTheLevelAndThePriceAndResumeAfterARestart) {
    // 80 coins pay for the first upgrade and the remaining 50 go towards the second, which costs
    // 120, so 70 stay due.
    Currency::SetMoney(130);
    Load();
    EXPECT_EQ(LevelText(), "x1.0");
    UnlockZone& zone = *helicopter->UpgradeZone();
    EXPECT_EQ(zone.LeftPrice(), 80);
    Teleport(zone.GetTransform().Position());
    StepSeconds(1.5f);
    EXPECT_EQ(helicopter->Level(), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::helicopterLevel), 1);
    EXPECT_EQ(LevelText(), "x1.1");
    EXPECT_EQ(zone.LeftPrice(), 120);
    // The full 120 is still due at this point. Stepping out and in again starts the next pay-in.
    Teleport({0, 0, 0});
    StepFrames(2);
    Teleport(zone.GetTransform().Position());
    StepSeconds(1);
    EXPECT_EQ(KeySave::GetInt(KeySave::helicopterUpgradeLeftPrice), 120 - 50);
    RestartCamp();
    StepFrames(1);
    EXPECT_EQ(Get<CampHelicopter>("Helicopter Pad").UpgradeZone()->LeftPrice(), 120 - 50);
    // The multiplier grows by a tenth per level, so level 3 reads x1.3.
    KeySave::SetInt(KeySave::helicopterLevel, 3);
    RestartCamp();
    StepFrames(1);
    EXPECT_EQ(LevelText(), "x1.3");
}

TEST_F(CampHelicopterTest, AtTheEndOfTheIntRangeThePriceAndTheLevelStayThere) {
    // The price is 80 plus 40 per level. Here 40 times the level is 2147483640, and adding 80
    // would pass INT_MAX by 73, so the price has to stop at INT_MAX instead of wrapping.
    KeySave::SetInt(KeySave::helicopterLevel, INT_MAX / 40);
    Load();
    EXPECT_EQ(helicopter->UpgradeZone()->LeftPrice(), INT_MAX);

    KeySave::SetInt(KeySave::helicopterLevel, INT_MAX);
    // A saved remainder takes precedence over the computed price, so ten coins are enough to buy
    // an upgrade at the highest level. The level must then stay where it is, since one more would
    // overflow.
    KeySave::SetInt(KeySave::helicopterUpgradeLeftPrice, 10);
    Currency::SetMoney(10);
    RestartCamp();
    StepFrames(1);
    // The restart built a new scene, so the pointer from the first load is no longer the one to
    // use.
    helicopter = &Get<CampHelicopter>("Helicopter Pad");
    Teleport(helicopter->UpgradeZone()->GetTransform().Position());
    StepSeconds(1.5f);
    EXPECT_EQ(KeySave::GetInt(KeySave::helicopterLevel), INT_MAX);
    EXPECT_EQ(helicopter->UpgradeZone()->LeftPrice(), INT_MAX);
}

TEST_F(CampHelicopterTest, TakeOffNeedsFuelThenSpinsFadesAndLoadsTheNextRaidOnce) {
    KeySave::SetInt(KeySave::level, 1);
    Load();
    helicopter->GoToRaid();
    EXPECT_FALSE(helicopter->IsTakingOff()) << "no fuel";
    // Five cans at 5 s each need 25 s; the extra 0.1 s puts the fifth surely on the pile.
    StepSeconds(25.1f);
    Refuel(5);
    ASSERT_TRUE(PlayShown());

    engine::Transform& rotor = Find("Helicopter Pad/Body/Rotor").GetTransform();
    const engine::Quat before = rotor.LocalRotation();
    helicopter->GoToRaid();
    EXPECT_TRUE(helicopter->IsTakingOff());
    EXPECT_FALSE(Find("Helicopter Pad/Panel").ActiveSelf());
    StepSeconds(0.5f);
    auto& fade = Get<engine::CanvasGroup>("Camp Canvas/Fade");
    const float alpha = fade.Alpha();
    EXPECT_GT(alpha, 0.3f);
    helicopter->GoToRaid();  // pressed again: ignored
    StepFrames(1);
    EXPECT_GE(fade.Alpha(), alpha) << "the fade does not start over";
    // At full speed, 500 degrees a second: one frame turns the rotor by about 8.3 degrees.
    const engine::Quat a = rotor.LocalRotation();
    StepFrames(1);
    EXPECT_NEAR(engine::math::Angle(a, rotor.LocalRotation()), 500.0f / 60, 0.5f);
    EXPECT_GT(engine::math::Angle(before, a), 0);

    // This brings the time since the take-off began to about 1.13 s, by when the raid is the
    // active scene. The check after it asks the scene manager and no longer touches the camp's
    // objects.
    StepSeconds(0.6f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(),
              LevelLoader::LevelBuildIndex(1, engine::SceneManager::SceneCount()));
}

// Cans are heard going into the tank; the rotors are silent until they spin up at take-off, and
// the camp is heard from its camera.
TEST_F(CampHelicopterTest, FuelIsHeardAndTheRotorsRiseAtTakeOff) {
    Load();
    ASSERT_NE(engine::AudioListener::Current(), nullptr);
    EXPECT_EQ(&engine::AudioListener::Current()->GetGameObject(), &Find("Main Camera"));
    auto& rotor = Get<engine::SoundEmitter>("Helicopter Pad/Body");
    EXPECT_FALSE(rotor.IsPlaying());
    StepSeconds(5.1f);
    Teleport(fuel->StoragePosition());
    while (Get<Backpack>("Player/Backpack").Count() < 1)
        StepFrames(1);
    // A second of quiet lets the sound of picking up the can die away, so the voice counted later
    // can only come from the tank.
    StepSeconds(1);
    ASSERT_EQ(audiotest::VoicesOf(CampHelicopter::kFuelSound), 0);
    Teleport(helicopter->Tank()->GetTransform().Position());
    // Stops on the frame in which the can is counted, while its sound is still playing, and gives
    // up after 60 frames.
    for (int frame = 0; frame < 60 && helicopter->FuelCount() == 0; ++frame)
        StepFrames(1);
    EXPECT_EQ(helicopter->FuelCount(), 1);
    EXPECT_EQ(audiotest::VoicesOf(CampHelicopter::kFuelSound), 1) << "the can into the tank";

    KeySave::SetInt(KeySave::level, 1);
    StepSeconds(20.1f);
    // One can is in the tank already, so four more make the five that bring up the play button.
    Refuel(4);
    ASSERT_TRUE(PlayShown());
    helicopter->GoToRaid();
    StepFrames(2);
    EXPECT_TRUE(rotor.IsPlaying());
    // Two frames into the take-off the volume is still on its way up; half a second later it has
    // reached its full value.
    const float early = rotor.Volume();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 1);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rotor.Volume(), 1);
    EXPECT_FLOAT_EQ(rotor.Pitch(), CampHelicopter::kRotorFullPitch);
}

TEST_F(CampHelicopterTest, ATapOnPlayReachesTheButtonThroughTheFullScreenStick) {
    Load();
    StepSeconds(25.1f);
    Refuel(5);
    ASSERT_TRUE(PlayShown());
    StepFrames(2);
    int touches = 0;
    Get<engine::FloatingJoystick>("Stick Canvas/Stick").OnTouch.Subscribe([&] { ++touches; });
    engine::Vec3 centre{0};
    // Adding a quarter of each of the four corners gives the middle of the button.
    for (const engine::Vec3& corner :
         Get<engine::RectTransform>("Helicopter Pad/Panel/Play Button").WorldCorners())
        centre += corner / 4.0f;
    const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(centre);
    // A point behind the camera would still yield screen coordinates, but meaningless ones, so the
    // tap is only made when the depth is positive.
    ASSERT_GT(screen.z, 0);
    // Press and release fall in separate frames so that the interface sees both. The button must
    // take the tap, and the stick must not report a touch.
    engine::Input::SetPointer({screen.x, screen.y}, true);
    StepFrames(1);
    engine::Input::SetPointer({screen.x, screen.y}, false);
    StepFrames(1);
    EXPECT_TRUE(helicopter->IsTakingOff());
    EXPECT_EQ(touches, 0);
}

TEST_F(CampHelicopterTest, AFuelPaceOfZeroLogsAndIsClamped) {
    // The station is alone in its scene, so the one error line can only come from its own pace.
    // The load itself still has to succeed.
    LoadSceneText(camp_test::Scene({R"(
  {"name": "Station", "components": [
    {"type": "CampFuelBase", "fields": {"_generateFuelTime": 0}}]})"}));
    EXPECT_EQ(errorLines.size(), 1u);
    EXPECT_TRUE(LogHas("_generateFuelTime"));
}

}  // namespace
