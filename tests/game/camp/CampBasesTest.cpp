// The soldier and collector bases of the shipped camp: unlocking, prices, recruits, restarts.
#include <climits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "game/camp/CampCollectorBase.h"
#include "game/camp/CampSoldier.h"
#include "game/camp/CampSoldierBase.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "tests/game/camp/CampWorld.h"

using engine::Vec3;

namespace {

// Saved counts, left prices and money go into the store before Load, so that the bases find them
// when the camp starts.
class CampBasesTest : public CampWorld {
protected:
    // Looks both bases up again on every call, so tests that load in a loop work on the camp of
    // the current pass.
    void Load() {
        LoadCamp();
        StepFrames(2);
        soldiers = &Get<CampSoldierBase>("Soldier Base");
        collectors = &Get<CampCollectorBase>("Collector Base");
    }
    // A left price of 0 is what a fully paid zone leaves in the store, so the bases are open from
    // the start. Call it before Load.
    void UnlockBoth() {
        engine::Prefs::SetInt(KeySave::campSoldierBaseUnlockLeftPrice, 0);
        engine::Prefs::SetInt(KeySave::campCollectorBaseUnlockLeftPrice, 0);
    }
    // Stands in `zone` for `seconds`, then steps out.
    void PayInto(const UnlockZone& zone, float seconds) {
        Teleport(zone.GetTransform().Position());
        StepSeconds(seconds);
        Teleport({0, 0, 0});
        StepFrames(2);
    }
    // Counts scene roots with exactly this name; an object parented under another is not counted.
    int Count(const char* name) {
        int n = 0;
        for (const auto& root : runtime.ActiveScene().Roots())
            n += root->Name() == name;
        return n;
    }

    // Null until Load has run. RestartCamp does not refresh them here.
    CampSoldierBase* soldiers = nullptr;
    CampCollectorBase* collectors = nullptr;
};

TEST_F(CampBasesTest, LockedBaseShowsOnlyItsZoneAndOpensWhenPaid) {
    KeySave::SetInt(KeySave::aliveSoldiers, 2);
    Currency::SetMoney(100);
    Load();
    EXPECT_FALSE(Find("Soldier Base/Base").ActiveSelf());
    EXPECT_EQ(Count("Camp Soldier(Clone)"), 0) << "a locked base spawns nothing";

    PayInto(*soldiers->GetUnlockZone(), 1.5f);
    // The default of -1 tells a key that was never written from a price paid down to 0.
    EXPECT_EQ(engine::Prefs::GetInt(KeySave::campSoldierBaseUnlockLeftPrice, -1), 0);
    EXPECT_FALSE(soldiers->GetUnlockZone()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Find("Soldier Base/Base").ActiveSelf());
    EXPECT_EQ(Count("Camp Soldier(Clone)"), 2) << "the base starts at its unlock";
    EXPECT_EQ(Get<engine::Text>("Soldier Base/Base/Sign/Count").GetText(), "2 / 5");
}

TEST_F(CampBasesTest, PricesGrowByHalfPerRecruitOwned) {
    UnlockBoth();
    // The shipped first price is 50; 112.5 rounds to the even 112.
    const int prices[] = {50, 75, 112, 169, 253};
    // The raw prices are 50 * 1.5^owned: three owned give 168.75, asked as 169, and four give
    // 253.125, asked as 253.
    for (int owned = 0; owned < 5; ++owned) {
        KeySave::SetInt(KeySave::aliveSoldiers, owned);
        KeySave::SetInt(KeySave::aliveCollectors, owned);
        Load();
        EXPECT_EQ(soldiers->BuySoldierZone()->LeftPrice(), prices[owned]) << owned;
        EXPECT_EQ(collectors->BuyCollectorZone()->LeftPrice(), prices[owned]) << owned;
    }
}

// The price rule on its defaults, where halves fall both ways: 337.5 up, 506.25 down.
TEST(CampRecruitPrice, GrowsByTheFactorPerRecruitAndRoundsHalvesToEven) {
    // The using-declaration makes GrowingPrice callable from the test, with no base object or
    // scene needed.
    struct Price : CampSoldierBase {
        using CampUnlockBase::GrowingPrice;
    };
    const int defaults[] = {100, 150, 225, 338, 506};
    for (int owned = 0; owned < 5; ++owned)
        EXPECT_EQ(Price::GrowingPrice(100, 1.5f, owned), defaults[owned]) << owned;
}

TEST(CampRecruitPrice, APricePastTheIntRangeIsTheMostThereIs) {
    struct Price : CampSoldierBase {
        using CampUnlockBase::GrowingPrice;
    };
    // 100 * 1.5^60 is about 3.7e12, far beyond an int. Converting such a value directly is
    // undefined in C++, so the limit has to be applied while the price is still floating point.
    EXPECT_EQ(Price::GrowingPrice(100, 1.5f, 60), INT_MAX);
    EXPECT_EQ(Price::GrowingPrice(100, 1.5f, INT_MAX), INT_MAX) << "an infinite price";
    EXPECT_EQ(Price::GrowingPrice(-100, 1.5f, 60), INT_MIN);
}

TEST_F(CampBasesTest, FullOrOverfullBaseStandsEveryoneInPlaceAndHidesItsZone) {
    UnlockBoth();
    // 5 fills the base exactly and 7 goes past it. The surplus is neither dropped nor hidden: the
    // sign reads "7 / 5", and the zone must go at five or more, not only at five.
    for (int saved : {5, 7}) {
        KeySave::SetInt(KeySave::aliveSoldiers, saved);
        KeySave::SetInt(KeySave::aliveCollectors, saved);
        Load();
        EXPECT_EQ(Count("Camp Soldier(Clone)"), saved);
        EXPECT_EQ(Count("Tent(Clone)"), saved);
        EXPECT_FALSE(soldiers->BuySoldierZone()->GetGameObject().ActiveSelf());
        EXPECT_FALSE(collectors->BuyCollectorZone()->GetGameObject().ActiveSelf());
        EXPECT_EQ(Get<engine::Text>("Soldier Base/Base/Sign/Count").GetText(),
                  std::to_string(saved) + " / 5");
    }
}

// Counts from an edited or damaged store build no more than the raids would; the store keeps
// them until a purchase writes the key.
TEST_F(CampBasesTest, SavedCountsBeyondWhatTheGameBuildsAreClampedWithOneLineEach) {
    UnlockBoth();
    KeySave::SetInt(KeySave::aliveSoldiers, INT_MAX);
    KeySave::SetInt(KeySave::aliveCollectors, 100000);
    Load();
    // These limits are separate from the base's five places, which is why the 7 recruits of the
    // test above all appear.
    EXPECT_EQ(Count("Camp Soldier(Clone)"), KeySave::kMostSoldiers);
    EXPECT_EQ(Count("Tent(Clone)"), KeySave::kMostCollectors);
    EXPECT_TRUE(LogHas("Saved \"aliveSoldiers\" is 2147483647, outside 0 ... 91: using 91"));
    EXPECT_TRUE(LogHas("Saved \"aliveCollectors\" is 100000, outside 0 ... 15: using 15"));
    // Further frames give a late write of the clamped number the chance to show up.
    StepFrames(10);
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveSoldiers), INT_MAX);
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveCollectors), 100000);
}

TEST_F(CampBasesTest, PartialPaymentResumesAfterARestart) {
    UnlockBoth();
    KeySave::SetInt(KeySave::aliveSoldiers, 2);
    Currency::SetMoney(60);
    Load();
    // Two owned make the price 112. At 100 a second the 60 is gone within the second, leaving 52
    // to pay.
    PayInto(*soldiers->BuySoldierZone(), 1);
    EXPECT_EQ(KeySave::GetInt(KeySave::campSoldierUnlockLeftPrice), 112 - 60);
    RestartCamp();
    StepFrames(1);
    // The base is fetched anew, as `soldiers` was set before the restart. A zone that worked its
    // price out again would ask 112 instead of 52.
    EXPECT_EQ(Get<CampSoldierBase>("Soldier Base").BuySoldierZone()->LeftPrice(), 112 - 60);
}

TEST_F(CampBasesTest, BoughtSoldierWalksToItsPlaceAndTheZoneAsksTheNextPrice) {
    UnlockBoth();
    KeySave::SetInt(KeySave::aliveSoldiers, 3);
    Currency::SetMoney(2000);
    Load();
    UnlockZone& zone = *soldiers->BuySoldierZone();
    Teleport(zone.GetTransform().Position());
    // Paying takes about 1.7 seconds, so the player goes on standing in the zone well after the
    // purchase.
    StepSeconds(3.5f);  // 169 at 100 a second
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveSoldiers), 4);
    StepSeconds(3);
    EXPECT_EQ(zone.LeftPrice(), 253) << "re-armed; nothing more is taken while standing";
    EXPECT_EQ(Currency::Money(), 2000 - 169);

    CampSoldier* walker = nullptr;
    for (CampSoldier* soldier : engine::SceneManager::FindObjectsOfType<CampSoldier>())
        walker = soldier;  // the one created last
    ASSERT_NE(walker, nullptr);
    EXPECT_FALSE(walker->IsMovingToPlatz()) << "arrived within three seconds";
    Vec3 place;
    engine::Quat rotation;
    // Places count from 0, so index 3 belongs to the fourth soldier, the one just bought.
    Get<ItemStack>("Soldier Base/Base/Places").GetPosition(3, place, rotation);
    const Vec3 at = walker->GetTransform().Position();
    // Only the distance along the ground counts; height is left out.
    EXPECT_NEAR(glm::length(engine::Vec2(at.x - place.x, at.z - place.z)), 0, 0.3f);
    EXPECT_FALSE(walker->GetComponentInChildren<engine::Animator>()->GetBool("walk"));

    // Out and in again buys the fifth and last: the zone goes.
    Teleport({0, 0, 0});
    // The zone needs frames with the player outside before it will charge again.
    StepFrames(2);
    Teleport(zone.GetTransform().Position());
    // The fifth costs 253, about 2.5 seconds of paying, and the 1831 left covers it.
    StepSeconds(6);
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveSoldiers), 5);
    EXPECT_FALSE(zone.GetGameObject().ActiveSelf());
    EXPECT_EQ(Get<engine::Text>("Soldier Base/Base/Sign/Count").GetText(), "5 / 5");
}

TEST_F(CampBasesTest, BoughtCollectorPitchesATentAndJoinsTheRaids) {
    UnlockBoth();
    Currency::SetMoney(100);
    Load();
    PayInto(*collectors->BuyCollectorZone(), 1.5f);
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveCollectors), 1) << "read by the raid's column";
    EXPECT_EQ(KeySave::GetInt(KeySave::campCollectorUnlockLeftPrice), 0);
    EXPECT_EQ(Count("Tent(Clone)"), 1);
    EXPECT_EQ(Get<engine::Text>("Collector Base/Base/Sign/Count").GetText(), "1 / 5");
    // The first tent cost 50 of the 100. Had the zone kept charging during the rest of the 1.5
    // seconds, the other 50 would have gone too and 25 would be left here instead of 75.
    EXPECT_EQ(collectors->BuyCollectorZone()->LeftPrice(), 75);
}

// A bought tent pops in from nothing over 0.2 s; the tents of collectors already owned stand
// at full size from the start.
TEST_F(CampBasesTest, ABoughtTentGrowsInAndOwnedOnesStandAtFullSize) {
    UnlockBoth();
    KeySave::SetInt(KeySave::aliveCollectors, 1);
    Currency::SetMoney(1000);
    Load();
    engine::GameObject* owned = runtime.ActiveScene().Find("Tent(Clone)");
    ASSERT_NE(owned, nullptr);
    EXPECT_NEAR(owned->GetTransform().LocalScale().x, 1, 1e-5f);

    Teleport(collectors->BuyCollectorZone()->GetTransform().Position());
    // Steps single frames and stops on the one where the second tent appears, since a longer step
    // could run past the 0.2 second growth. The limit of 300 frames keeps a purchase that never
    // happens from looping forever.
    for (int frame = 0; frame < 5 * 60 && Count("Tent(Clone)") < 2; ++frame)
        StepFrames(1);
    ASSERT_EQ(Count("Tent(Clone)"), 2);
    engine::GameObject* bought = nullptr;
    // Both tents have the same name, so the new one is told apart by its address.
    for (const auto& root : runtime.ActiveScene().Roots()) {
        if (root->Name() == "Tent(Clone)" && root.get() != owned)
            bought = root.get();
    }
    ASSERT_NE(bought, nullptr);
    EXPECT_LT(bought->GetTransform().LocalScale().x, 0.5f) << "just bought";
    // The extra 0.05 seconds lets the growth finish whatever frame it began on.
    StepSeconds(CampCollectorBase::kTentPopSeconds + 0.05f);
    EXPECT_NEAR(bought->GetTransform().LocalScale().x, 1, 1e-5f);
    EXPECT_NEAR(bought->GetTransform().LocalScale().y, 1, 1e-5f);
}

}  // namespace
