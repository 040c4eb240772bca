// The guidance arrow of the first two camp visits, its lock on the zones, and the hand hint.
#include "game/tutorial/CampTutorialArrow.h"

#include "engine/prefs/Prefs.h"
#include "game/camp/CampFuelBase.h"
#include "game/camp/CampSoldierBase.h"
#include "game/camp/UnlockZone.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "tests/game/camp/CampWorld.h"

using engine::Vec3;

namespace {

// Loads the camp at a chosen visit and moves the character about by teleport. Targets are compared
// as seen from above, because the arrow keeps its target at its own height.
class CampGuidanceTest : public CampWorld {
protected:
    // The level is saved before the camp loads, since the visit decides which guidance runs. Each
    // load builds a new scene, so the arrow must be fetched again; a pointer from an earlier visit
    // would be stale.
    void Visit(int level) {
        KeySave::SetInt(KeySave::level, level);
        LoadCamp();
        StepFrames(2);
        arrow = &Get<CampTutorialArrow>("Player/Arrow");
    }
    // Where the arrow points, seen from above.
    engine::Vec2 Target() { return {arrow->TargetPosition().x, arrow->TargetPosition().z}; }
    static engine::Vec2 Flat(Vec3 v) { return {v.x, v.z}; }
    engine::Vec2 Fuel() { return Flat(Get<CampFuelBase>("Fuel Station").StoragePosition()); }
    engine::Vec2 Helicopter() { return Flat(Find("Helicopter Pad").GetTransform().Position()); }
    engine::Vec2 ZoneOf(const char* path) { return Flat(Find(path).GetTransform().Position()); }
    // Zones react to a character who stays in them, so the seconds matter; with 0 this is just a
    // teleport.
    void Stand(engine::Vec2 at, float seconds) {
        Teleport({at.x, 0, at.y});
        StepSeconds(seconds);
    }
    // Cans put straight into the backpack.
    void Carry(int cans) {
        // Waits at the pile until the backpack holds enough, then leaves for the origin so that no
        // more cans are picked up. It can only add: Carry(4) followed by Carry(5) adds one. The
        // loop has no limit of its own, so the pile must be able to supply the number asked for.
        auto& pile = *Get<CampFuelBase>("Fuel Station").Storage();
        Stand(Flat(pile.GetTransform().Position()), 0);
        while (Get<Backpack>("Player/Backpack").Count() < cans)
            StepFrames(1);
        Teleport({0, 0, 0});
        StepFrames(2);
    }

    CampTutorialArrow* arrow = nullptr;
};

TEST_F(CampGuidanceTest, FirstVisitPointsAtTheFuelThenTheHelicopterAndKeepsZonesLocked) {
    Currency::SetMoney(500);
    Visit(1);
    EXPECT_EQ(Target(), Fuel());
    EXPECT_TRUE(UnlockZone::TutorialLock());
    EXPECT_NEAR(arrow->TargetPosition().y, arrow->GetTransform().Position().y, 1e-4f)
        << "the arrow stays level";

    // With 500 in the wallet the zone could take money, so an unchanged sum after 1.5 s shows the
    // lock at work.
    Stand(ZoneOf("Soldier Base/Unlock Zone"), 1.5f);
    EXPECT_EQ(Currency::Money(), 500) << "a marked zone ignores the character";

    StepSeconds(25);
    Carry(4);
    // Four cans are one short of the five that send the arrow on to the helicopter.
    EXPECT_EQ(Target(), Fuel());
    Carry(5);
    EXPECT_EQ(Target(), Helicopter());
    EXPECT_TRUE(UnlockZone::TutorialLock()) << "for the whole first visit";
}

TEST_F(CampGuidanceTest, SecondVisitTopsUpTheDumpAndItsWorkerThenSendsToTheFuel) {
    Currency::SetGears(0);
    // Below the worker's price on purpose: the top-up must raise 20 to 50, not add 50 to make 70.
    Currency::SetMoney(20);
    Visit(2);
    EXPECT_EQ(Currency::Gears(), 100) << "exactly the dump's price";
    EXPECT_EQ(Target(), ZoneOf("Scrap Dump/Unlock Zone"));

    Stand(ZoneOf("Scrap Dump/Unlock Zone"), 1.5f);
    // The default of -1 tells a price that was never saved from one paid down to 0.
    EXPECT_EQ(engine::Prefs::GetInt(KeySave::campDumpUnlockLeftPrice, -1), 0);
    // The worker step runs once the dump has armed its worker zone.
    EXPECT_EQ(Currency::Money(), 50) << "exactly the first worker's price";
    EXPECT_EQ(Target(), ZoneOf("Scrap Dump/Base/Buy Zone"));
    EXPECT_TRUE(UnlockZone::TutorialLock());

    Stand(ZoneOf("Scrap Dump/Base/Buy Zone"), 1.5f);
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpWorkers), 1);
    EXPECT_EQ(Target(), Fuel());
    // The lock lasts through both purchases and is lifted with the fuel step.
    EXPECT_FALSE(UnlockZone::TutorialLock());
}

// The top-up only fills a shortage: 150 is above the price of 100, so nothing is added or taken
// away.
TEST_F(CampGuidanceTest, SecondVisitWithEnoughGearsKeepsThem) {
    Currency::SetGears(150);
    Visit(2);
    EXPECT_EQ(Currency::Gears(), 150);
}

TEST_F(CampGuidanceTest, SecondVisitWithTheDumpDoneGoesStraightToTheFuel) {
    // A remaining price of 0 marks the dump as bought; with one worker saved as well, neither
    // buying step has anything left to do.
    engine::Prefs::SetInt(KeySave::campDumpUnlockLeftPrice, 0);
    KeySave::SetInt(KeySave::dumpWorkers, 1);
    Visit(2);
    EXPECT_EQ(Target(), Fuel());
    EXPECT_FALSE(UnlockZone::TutorialLock());
}

TEST_F(CampGuidanceTest, OverfullBackpackKeepsTheArrowOnTheFuelUntilExactlyFive) {
    engine::Prefs::SetInt(KeySave::campDumpUnlockLeftPrice, 0);
    Visit(2);
    StepSeconds(35);
    Carry(6);
    Stand(ZoneOf("Scrap Dump/Base/Buy Zone"), 1.5f);  // the fuel step begins with six cans
    ASSERT_EQ(KeySave::GetInt(KeySave::dumpWorkers), 1);
    EXPECT_EQ(Target(), Fuel());
    // Taking one can leaves five. No frame is stepped before the check, so the arrow must change
    // its target within this call.
    Get<Backpack>("Player/Backpack").GetItem(CollectableType::Fuel);
    EXPECT_EQ(Target(), Helicopter());
}

// The fuel step listens from six cans on: going up to seven or back to six keeps the arrow on
// the fuel; only exactly five sends it to the helicopter.
TEST_F(CampGuidanceTest, FromAboveFiveOnlyExactlyFiveCansPointAtTheHelicopter) {
    engine::Prefs::SetInt(KeySave::campDumpUnlockLeftPrice, 0);
    Visit(2);
    StepSeconds(40);
    Carry(6);
    Stand(ZoneOf("Scrap Dump/Base/Buy Zone"), 1.5f);  // the fuel step begins with six cans
    ASSERT_EQ(KeySave::GetInt(KeySave::dumpWorkers), 1);
    Carry(7);
    auto& backpack = Get<Backpack>("Player/Backpack");
    // The count must be exactly seven, or the two removals below would not pass through six and
    // five.
    ASSERT_EQ(backpack.Count(), 7);
    EXPECT_EQ(Target(), Fuel()) << "seven";
    backpack.GetItem(CollectableType::Fuel);
    EXPECT_EQ(Target(), Fuel()) << "six";
    backpack.GetItem(CollectableType::Fuel);
    EXPECT_EQ(Target(), Helicopter()) << "five";
}

TEST_F(CampGuidanceTest, LaterVisitsHaveNoArrowAndNoLock) {
    // The lock is static and survives a scene change, so the first visit sets it and the third has
    // to clear it.
    Visit(1);
    ASSERT_TRUE(UnlockZone::TutorialLock());
    Visit(3);
    EXPECT_FALSE(UnlockZone::TutorialLock());
    EXPECT_FALSE(Find("Player/Arrow").ActiveSelf());
}

TEST_F(CampGuidanceTest, ArrowHidesNearItsTargetButKeepsTurning) {
    Visit(1);
    EXPECT_TRUE(Find("Player/Arrow/Visual").ActiveSelf());
    const engine::Vec2 fuel = Fuel();
    // One unit to the +x side of the fuel, so an arrow turned at it faces -x, which is the -1
    // expected below.
    Stand(fuel + engine::Vec2(1, 0), 0.1f);
    EXPECT_FALSE(Find("Player/Arrow/Visual").ActiveSelf());
    const Vec3 forward = arrow->GetTransform().Forward();
    EXPECT_NEAR(forward.x, -1, 1e-3f) << "still turned at the fuel";
}

TEST_F(CampGuidanceTest, HandHintHidesAtTheFirstTouchOfTheStick) {
    Visit(3);
    EXPECT_TRUE(Find("Camp Canvas/Hand Hint").ActiveSelf());
    HoldStick({0, 1});
    StepFrames(1);
    EXPECT_FALSE(Find("Camp Canvas/Hand Hint").ActiveSelf());
}

}  // namespace
