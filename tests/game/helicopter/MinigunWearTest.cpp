// The minigun's wear rule: wear from rounds fired, saved at once; a worn gun heats faster.
#include <vector>

#include "engine/content/Resources.h"
#include "game/core/KeySave.h"
#include "game/helicopter/Minigun.h"
#include "tests/game/helicopter/GunScene.h"

namespace {

constexpr int kRoundsPerWear = 10;

class MinigunWearTest : public GunWorld {
protected:
    // The wear is saved before the gun loads so that the gun starts from it. The listener joins
    // before the first frame, so `wears` would also catch a report made then. A second call points
    // `gun` at the new gun but leaves earlier entries in `wears`.
    void Load(int savedWear, int roundsPerWear = kRoundsPerWear, float wornHeating = 1) {
        KeySave::SetInt(KeySave::minigunWear, savedWear);
        LoadGun(GunSceneWearing(roundsPerWear, wornHeating));
        gun = Minigun::Instance();
        ASSERT_NE(gun, nullptr);
        gun->OnWearChange.Subscribe([this](float wear) { wears.push_back(wear); });
        StepFrames(1);
    }
    // Holds the finger until `shots` more rounds have gone.
    void Fire(int shots) {
        // Rounds count down, so the hold ends once the count reaches this target. The 600-frame
        // limit keeps a gun that cannot fire from looping forever.
        const int target = gun->LeftRounds() - shots;
        for (int frame = 0; frame < 600 && gun->LeftRounds() > target; ++frame) {
            Hold({270, 400});
            StepFrames(1);
        }
        Lift();
    }

    Minigun* gun = nullptr;
    std::vector<float> wears;
};

TEST_F(MinigunWearTest, EveryTenRoundsAddAPointSavedAtOnce) {
    Load(30);
    EXPECT_FLOAT_EQ(gun->WearPercent(), 0.3f);
    // Nine rounds and then one are separate holds, so the count towards the next point has to
    // survive a lifted finger.
    Fire(kRoundsPerWear - 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), 30);
    Fire(1);
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), 31);
    EXPECT_FLOAT_EQ(gun->WearPercent(), 0.31f);
    ASSERT_FALSE(wears.empty());
    EXPECT_FLOAT_EQ(wears.back(), 0.31f) << "the wear bar is told";
    Fire(3 * kRoundsPerWear);
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), 34);
}

TEST_F(MinigunWearTest, TheRaidStartReportsTheSavedWear) {
    Load(45);
    Game::Instance()->StartGame();
    EXPECT_EQ(wears, std::vector<float>{0.45f});
}

TEST_F(MinigunWearTest, AWornOutGunStaysAtAHundred) {
    Load(100);
    Fire(3 * kRoundsPerWear);
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), 100);
    EXPECT_FLOAT_EQ(gun->WearPercent(), 1);
}

TEST_F(MinigunWearTest, AWornGunHeatsFaster) {
    Load(0);
    Fire(40);
    // Read before the second `Load`, which replaces the gun.
    const float newHeat = gun->HeatingValue();
    Load(100);
    Fire(40);
    EXPECT_NEAR(gun->HeatingValue(), 2 * newHeat, 0.01f) << "twice the heat at full wear";
    // Without this floor two guns that barely warm up would pass the comparison above within its
    // 0.01 tolerance.
    EXPECT_GT(newHeat, 0.15f);
}

TEST_F(MinigunWearTest, ARepairIsReadBackThroughUpdateWear) {
    Load(60);
    KeySave::SetInt(KeySave::minigunWear, 40);
    gun->UpdateWear();
    EXPECT_FLOAT_EQ(gun->WearPercent(), 0.4f);
    EXPECT_FLOAT_EQ(wears.back(), 0.4f);
}

// With no rule the gun is as new whatever is saved, and leaves the saved wear alone.
TEST_F(MinigunWearTest, WithoutTheRuleTheGunNeverWears) {
    // Zero rounds per point turns the rule off. At ten a point, the 60 rounds below would have
    // added six.
    Load(35, 0, 1);
    Fire(60);
    gun->UpdateWear();
    Game::Instance()->StartGame();
    EXPECT_EQ(gun->WearPercent(), 0);
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), 35);
    // One report of 0 is all that firing, `UpdateWear` and the raid's start may give together.
    EXPECT_EQ(wears, std::vector<float>{0});
}

TEST_F(MinigunWearTest, ANegativeRuleIsNamedAndTheGunDoesNotWear) {
    Load(10, -5, 1);
    Fire(20);
    EXPECT_TRUE(LogHas("_roundsPerWear -5 is below 0"));
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), 10);
}

TEST_F(MinigunWearTest, TheShippedGunWearsWithUse) {
    const auto* shipped = engine::Resources::Load<Minigun>("Prefabs/Minigun");
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->WearsWithUse());
}

}  // namespace
