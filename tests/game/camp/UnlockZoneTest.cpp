// Unlock zones in the shipped camp: standing still pays in, each step is saved by the owner.
#include "game/camp/UnlockZone.h"

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/camp/CampPlayerController.h"
#include "game/camp/CampSoldierBase.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "game/pickups/CollectableItem.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/camp/CampWorld.h"

using engine::Vec3;

namespace {

// Moves the character in and out of the shipped camp's soldier zone and compares the price left,
// the wallet and the saved remainder as simulated time passes. Money and saved prices are set
// before the load, which fetches the zone and its centre. Some tests then initialise the zone
// again with a price of their own, which replaces the camp's price and callbacks. The last test
// builds a small scene instead, to give the zone a faulty pace.
class UnlockZoneTest : public CampWorld {
protected:
    void Load() {
        LoadCamp();
        StepFrames(2);
        zone = &Get<UnlockZone>("Soldier Base/Unlock Zone");
        centre = zone->GetTransform().Position();
    }
    // The default of -1 tells a price that was never saved from a saved 0, which means fully paid.
    int SavedLeft() { return engine::Prefs::GetInt(KeySave::campSoldierBaseUnlockLeftPrice, -1); }
    void StepOut() {
        // The origin lies outside the zone, and the frames after the move let the contact end.
        Teleport({0, 0, 0});
        StepFrames(2);
    }

    UnlockZone* zone = nullptr;
    Vec3 centre{0};
};

TEST_F(UnlockZoneTest, WalkingThroughTakesNothing) {
    Currency::SetMoney(500);
    Load();
    const int price = zone->LeftPrice();
    Teleport(centre - Vec3(3, 0, 0));
    engine::Input::SetKey(engine::Key::Right, true);
    StepSeconds(1.5f);  // across the whole zone and out
    engine::Input::SetKey(engine::Key::Right, false);
    StepFrames(5);
    EXPECT_EQ(zone->LeftPrice(), price);
    EXPECT_EQ(Currency::Money(), 500);
    // Not even an unchanged price was written: the key is still absent from the store.
    EXPECT_EQ(SavedLeft(), -1);
}

TEST_F(UnlockZoneTest, ShortWalletPaysPartlyAndTheRestIsDueAfterARestart) {
    Currency::SetMoney(30);
    Load();
    const int price = zone->LeftPrice();
    Teleport(centre);
    StepSeconds(1);
    // All 30 coins are taken although they do not cover the price, and the remainder is saved as
    // they go, so the restart below finds it.
    EXPECT_EQ(zone->LeftPrice(), price - 30);
    EXPECT_EQ(Currency::Money(), 0);
    EXPECT_EQ(SavedLeft(), price - 30);
    EXPECT_FALSE(Find("Soldier Base/Base").ActiveSelf()) << "no purchase";
    EXPECT_FALSE(zone->IsPaying()) << "the routine ended with the wallet";

    RestartCamp();
    StepFrames(1);
    EXPECT_EQ(Get<UnlockZone>("Soldier Base/Unlock Zone").LeftPrice(), price - 30);
}

TEST_F(UnlockZoneTest, PaysAHundredInAboutASecondWithACoinEveryFrame) {
    // The stored remainder replaces the full price, which makes the expected duration easy to work
    // out.
    engine::Prefs::SetInt(KeySave::campSoldierBaseUnlockLeftPrice, 100);
    Currency::SetMoney(1000);
    Load();
    int coins = 0;
    std::vector<std::string> order;
    // Reads the store from inside the event, so the recorded text shows what was already saved
    // when subscribers are told.
    zone->OnUnlock.Subscribe(
        [&] { order.push_back("unlock event:" + std::to_string(SavedLeft())); });
    Teleport(centre);
    int frames = 0;
    // The zone switches itself off once it is paid, which ends the loop; 200 frames is the limit
    // if that never happens.
    while (zone->GetGameObject().ActiveSelf() && frames < 200) {
        StepFrames(1);
        ++frames;
        // Coins fly as clones at the root of the scene. One in flight for several frames is
        // counted in each of them, so the sum is not the number of coins.
        for (const auto& root : runtime.ActiveScene().Roots())
            coins += root->Name() == "Coin Visual(Clone)" && root->ActiveSelf();
    }
    // 100 coins at 100 per second take 60 frames, and a couple more pass before paying starts.
    EXPECT_NEAR(frames, 62, 3);
    EXPECT_EQ(Currency::Money(), 900);
    EXPECT_EQ(Get<engine::Text>("Camp Canvas/Wallet/Money Text").GetText(), "900")
        << "the wallet on screen counts down with the payment";
    EXPECT_EQ(order, std::vector<std::string>{"unlock event:0"}) << "0 saved before the event";
    EXPECT_TRUE(Find("Soldier Base/Base").ActiveSelf());
    EXPECT_GT(coins, 60) << "coins in flight, summed over the frames";
}

TEST_F(UnlockZoneTest, EveryPayingStepTicksAndTheUnlockChimes) {
    Currency::SetMoney(1000);
    Load();
    // Starts at -1 so that an event that never fires cannot be mistaken for one without a chime.
    int chimes = -1;
    // The voices are counted inside the event, because the chime may be over by the time the test
    // looks. It must therefore already be playing when subscribers are called.
    zone->OnUnlock.Subscribe([&] { chimes = audiotest::VoicesOf(UnlockZone::kUnlockSound); });
    Teleport(centre);
    StepSeconds(0.5f);
    EXPECT_GT(audiotest::VoicesOf(UnlockZone::kTickSound), 0);
    EXPECT_EQ(audiotest::VoicesOf(UnlockZone::kUnlockSound), 0);
    StepSeconds(1);
    EXPECT_EQ(chimes, 1);

    // An empty wallet pays nothing and ticks nothing.
    StepOut();
    Currency::SetMoney(0);
    // Half a second away from the zones lets earlier ticks fade out before they are counted again.
    StepSeconds(0.5f);
    // This zone sits under the base that the purchase above switched on, so the first part of the
    // test has to succeed for this one to mean something.
    Teleport(Get<UnlockZone>("Soldier Base/Base/Buy Zone").GetTransform().Position());
    StepSeconds(0.5f);
    EXPECT_EQ(audiotest::VoicesOf(UnlockZone::kTickSound), 0);
}

TEST_F(UnlockZoneTest, FlyingCoinsAreVisualsOnly) {
    for (const char* templ : {"Prefabs/Camp/Coin Visual", "Prefabs/Camp/Gear Visual"}) {
        const engine::GameObject* visual = engine::Resources::Load(templ);
        ASSERT_NE(visual, nullptr);
        // A collider on a coin would take part in contacts during its flight, and a collectable
        // could be picked up, so neither may sit anywhere in the template.
        EXPECT_TRUE(visual->GetComponentsInChildren<engine::Collider>(true).empty()) << templ;
        EXPECT_TRUE(visual->GetComponentsInChildren<CollectableItem>(true).empty()) << templ;
    }
}

TEST_F(UnlockZoneTest, ZoneWithNothingDueStartsNoPayInButItsSignStillGrows) {
    Currency::SetMoney(1000);
    Load();
    // Zero due replaces the camp's price. The callbacks are left empty, which the zone has to
    // accept.
    zone->Initialize(0, nullptr, nullptr);
    Teleport(centre);
    StepSeconds(0.5f);
    EXPECT_FALSE(zone->IsPaying());
    EXPECT_EQ(Currency::Money(), 1000);
    // The sign grows to 1.2 because the character is inside, whether or not anything is due, and
    // returns to 1 after it leaves.
    EXPECT_NEAR(Find("Soldier Base/Unlock Zone/Price Widget").GetTransform().LocalScale().x, 1.2f,
                1e-4f);
    StepOut();
    StepSeconds(0.5f);
    EXPECT_NEAR(Find("Soldier Base/Unlock Zone/Price Widget").GetTransform().LocalScale().x, 1,
                1e-4f);
}

TEST_F(UnlockZoneTest, SecondEnterWithoutAnExitRestartsThePayInInsteadOfAddingOne) {
    Currency::SetMoney(1000);
    Load();
    std::vector<int> steps;
    // 10000 is far more than half a second of paying can use up, so the pay-in cannot finish
    // during the test.
    zone->Initialize(
        10000, [&](int left) { steps.push_back(left); }, nullptr);
    Teleport(centre);
    StepFrames(2);
    auto& collider = *Find("Player").GetComponent<engine::Collider>();
    // Calls the handler by hand while the real contact still lasts, so the zone gets a second
    // enter with no exit between.
    zone->OnTriggerEnter(collider);
    StepSeconds(0.5f);
    // One pay-in at 100 per second, not two.
    EXPECT_NEAR(1000 - Currency::Money(), 50, 4);
}

// Standing still only starts the pay-in: walking about inside the zone afterwards keeps paying.
TEST_F(UnlockZoneTest, PayingGoesOnWhenTheCharacterWalksAfterItBegan) {
    Currency::SetMoney(1000);
    Load();
    zone->Initialize(10000, nullptr, nullptr);
    // Starting left of the centre leaves room to walk right for twelve frames without leaving the
    // zone.
    Teleport(centre - Vec3(0.5f, 0, 0));
    for (int frame = 0; frame < 30 && Currency::Money() == 1000; ++frame)
        StepFrames(1);
    ASSERT_LT(Currency::Money(), 1000) << "paying began";
    const auto& player = Get<CampPlayerController>("Player");
    engine::Input::SetKey(engine::Key::Right, true);
    int walkingFrames = 0;
    int payingFrames = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const int before = Currency::Money();
        StepFrames(1);
        // Only frames above a speed of 1 count as walking, so those in which the character is
        // still picking up speed do not enter the comparison.
        if (glm::length(player.Velocity()) > 1) {
            ++walkingFrames;
            payingFrames += Currency::Money() < before;
        }
    }
    engine::Input::SetKey(engine::Key::Right, false);
    ASSERT_GT(walkingFrames, 6);
    EXPECT_EQ(payingFrames, walkingFrames) << "every walking frame pays";
    EXPECT_TRUE(zone->IsPaying());
    // Had the character left the zone, the payment count would say nothing about walking inside
    // it.
    EXPECT_LT(player.GetTransform().Position().x, centre.x + 1) << "still inside";
}

TEST_F(UnlockZoneTest, UnknownCurrencyLogsAndTakesNothing) {
    Currency::SetMoney(1000);
    Load();
    // Reaches the zone's serialized field by name through its own field visit. The other overloads
    // are empty, so nothing but the currency type changes.
    struct Setter final : engine::FieldVisitor {
        void Visit(const char* name, int& value) override {
            if (std::string_view(name) == "_currencyType")
                value = 5;
        }
        void Visit(const char*, bool&) override {}
        void Visit(const char*, float&) override {}
        void Visit(const char*, std::string&) override {}
        void Visit(const char*, engine::Vec2&) override {}
        void Visit(const char*, Vec3&) override {}
        void Visit(const char*, engine::Quat&) override {}
        void Visit(const char*, engine::Color&) override {}
        void VisitRef(const char*, engine::RefBase&, const engine::RefKind&) override {}
        void VisitList(const char*, engine::ListAccess&) override {}
        void VisitStruct(const char*, engine::StructAccess&) override {}
    } setter;
    zone->Fields(setter);
    // Initialising again after the change makes the zone look at the new type, which is when the
    // message appears.
    zone->Initialize(100, nullptr, nullptr);
    EXPECT_TRUE(LogHas("Not set info about 5"));
    Teleport(centre);
    StepSeconds(1);
    EXPECT_EQ(Currency::Money(), 1000);
    EXPECT_EQ(zone->LeftPrice(), 100);
}

TEST_F(UnlockZoneTest, PaceThatIsNotAboveZeroLogsOnceAndPaysAtTheDefault) {
    Currency::SetMoney(1000);
    // The character and the zone share the origin, so they touch from the start and no move is
    // needed.
    LoadSceneText(camp_test::Scene({camp_test::kGround, camp_test::Player("[0, 0, 0]"), R"(
  {"name": "Zone", "position": [0, 0, 0], "components": [
    {"type": "UnlockZone", "fields": {"_takeCountPerSecond": 0}},
    {"type": "BoxCollider", "fields": {"_isTrigger": true, "_center": [0, 0.75, 0],
                                       "_size": [2, 1.5, 2]}}]})"}));
    auto& slow = Get<UnlockZone>("Zone");
    slow.Initialize(100, nullptr, nullptr);
    EXPECT_EQ(errorLines.size(), 1u);
    StepSeconds(0.5f);
    // The default pace is 100 per second, so half a second takes about 50 of the 100 due, and the
    // zone is still unpaid when the wallet is read.
    EXPECT_NEAR(1000 - Currency::Money(), 50, 4);
}

}  // namespace
