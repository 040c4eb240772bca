/*
 * Sends coins, gears and fuel cans flying to a carrier and checks what happens at the start,
 * during the flight and at landing. A test spawns a pooled copy, calls PutIntoBackpack, then steps
 * frames until IsFlying turns false. The wallet is credited and the collider switched off when the
 * flight begins; the landing raises its own event, after which coins and gears go back to the pool
 * while a fuel can stays on its carrier. Currency is static state shared by the items, so the
 * expected totals count from the wallet a test starts with.
 */
#include "game/pickups/CollectableItem.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "game/camp/Floating.h"
#include "game/core/Currency.h"
#include "game/pickups/GearCollectableItem.h"
#include "game/pickups/MoneyCollectableItem.h"
#include "game/pickups/StackCollectableItem.h"
#include "tests/game/core/CodeScenes.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class CollectableItemTest : public TestWorld {
protected:
    CollectableItemTest() { CodeScenes::Use(runtime, 1, 0); }

    // A pooled copy of one of the game's item templates.
    template <class T>
    T& Spawn(const char* path, engine::Vec3 position = {0, 0, 0}) {
        const engine::GameObject* templ = engine::Resources::Load(path);
        EXPECT_NE(templ, nullptr) << path;
        // Goes through the pool rather than a plain copy, so that a landed item can be handed out
        // again by a later Spawn of the same path.
        auto& copy = engine::ObjectPool::Spawn(*templ, position, engine::math::Identity());
        return *copy.GetComponent<T>();
    }

    // A bare object to fly to. It is returned as a transform because that is what PutIntoBackpack
    // takes, and a test may move, turn or destroy it in mid-flight.
    engine::Transform& Carrier(engine::Vec3 position) {
        auto& carrier = engine::GameObject::Create("Carrier");
        carrier.GetTransform().SetPosition(position);
        return carrier.GetTransform();
    }

    // Frames until `item` lands, at most `limit`.
    int FramesToLand(CollectableItem& item, int limit = 100) {
        for (int frame = 1; frame <= limit; ++frame) {
            StepFrames(1);
            if (!item.IsFlying())
                return frame;
        }
        // One more than the limit means the item never landed, so with the default it gives 101,
        // which no real landing can return.
        return limit + 1;
    }
};

TEST_F(CollectableItemTest, ACoinCreditsTheWalletWhenItsFlightBeginsAndReturnsToThePoolAtLanding) {
    auto& coin = Spawn<MoneyCollectableItem>("Prefabs/Items/Coin");
    // Collects the value of each money event. One entry equal to the coin's worth shows both that
    // the event was raised once and that it carries the new total.
    std::vector<int> labels;
    auto token = Currency::OnMoneyChange.Subscribe([&](int value) { labels.push_back(value); });
    int puts = 0, landings = 0;
    coin.OnBackpackPut.Subscribe([&] { ++puts; });
    coin.OnBackpackPutAnimEnd.Subscribe([&] { ++landings; });

    const int worth = coin.CountInItem();
    coin.PutIntoBackpack(Carrier({4, 0, 0}), {0, 0.5f, 0});
    // No frame has been stepped yet: the credit, the put event and the switched-off collider all
    // belong to the call itself.
    EXPECT_EQ(Currency::Money(), worth);
    EXPECT_EQ(labels, std::vector<int>{worth});
    EXPECT_EQ(puts, 1);
    EXPECT_FALSE(coin.CanPutIntoBackpack());
    EXPECT_FALSE(coin.GetComponent<engine::Collider>()->Enabled());

    // 0.3 s at 60 frames a second, after the frame that only records the start.
    const int frames = FramesToLand(coin);
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 19);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(coin.GetGameObject().ActiveSelf()) << "back in the pool";
    EXPECT_EQ(Currency::Money(), worth);
    // The event is static and the handler refers to a local vector, so the subscription must end
    // before the test does.
    Currency::OnMoneyChange.Unsubscribe(token);
}

TEST_F(CollectableItemTest, AFullWalletStaysFullInsteadOfWrapping) {
    // The first start has no room left and the second has room for just one, so the sum must stop
    // at INT_MAX in both cases instead of overflowing to a negative number.
    for (int start : {INT_MAX, INT_MAX - 1}) {
        Currency::SetMoney(start);
        Currency::SetGears(start);
        Spawn<MoneyCollectableItem>("Prefabs/Items/Coin").PutIntoBackpack(Carrier({4, 0, 0}), {});
        Spawn<GearCollectableItem>("Prefabs/Items/Gear").PutIntoBackpack(Carrier({4, 0, 0}), {});
        EXPECT_EQ(Currency::Money(), INT_MAX) << start;
        EXPECT_EQ(Currency::Gears(), INT_MAX) << start;
        // Thirty frames are half a second, enough for both 0.3 s flights to land before the next
        // round.
        StepFrames(30);
    }
}

// The gears start at x = 0, 1 and 2, so their ways to the carrier differ in length. Equal frame
// counts show that the flight has a fixed duration, not a fixed speed.
TEST_F(CollectableItemTest, ItemsSentOneAfterAnotherEachTakeTheSameTime) {
    engine::Transform& carrier = Carrier({0, 0, 5});
    std::vector<int> frames;
    for (int i = 0; i < 3; ++i) {
        auto& gear = Spawn<GearCollectableItem>("Prefabs/Items/Gear", {float(i), 0, 0});
        gear.PutIntoBackpack(carrier, {0, 0.5f, 0});
        frames.push_back(FramesToLand(gear));
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[2], frames[0]);
    EXPECT_EQ(Currency::Gears(), 3);
}

TEST_F(CollectableItemTest, AMovingCarrierIsReachedExactlyWithTheArcAboveTheLine) {
    auto& can = Spawn<StackCollectableItem>("Prefabs/Items/Fuel Can");
    engine::Transform& carrier = Carrier({0, 0, 6});
    // A quarter turn about the vertical axis leaves the offset (0, 1, 0) as it is, so the landing
    // point can be checked by plain addition.
    carrier.SetRotation(engine::math::Euler({0, 90, 0}));
    can.PutIntoBackpack(carrier, {0, 1, 0});
    float peak = 0;
    while (can.IsFlying()) {
        // Moved before each step, so the item has to aim at where the carrier is now and not at
        // where it stood when the flight began.
        carrier.Translate({0.05f, 0, 0});
        StepFrames(1);
        peak = std::max(peak, can.GetTransform().Position().y);
    }
    ExpectNear(can.GetTransform().Position(), carrier.Position() + engine::Vec3(0, 1, 0));
    EXPECT_EQ(can.GetTransform().Parent(), &carrier);
    // The straight line runs from height 0 to 1; the lift adds up to 1 on top of it.
    EXPECT_GT(peak, 1.2f);
    // Without the lift the height would never pass 1. Halfway along, the line gives 0.5 and the
    // full lift adds 1, which makes the upper bound 1.5.
    EXPECT_LT(peak, 1.5f + kTolerance);
    EXPECT_TRUE(can.GetGameObject().ActiveSelf()) << "a stack item stays with its carrier";
    EXPECT_FALSE(can.CanPutIntoBackpack());
}

TEST_F(CollectableItemTest, TheFlightStartsFromScaleOneAndEndsAtTheBackpackScale) {
    auto& coin = Spawn<MoneyCollectableItem>("Prefabs/Items/Coin");
    // A scale other than one, to show that the flight ignores it: starting from 1.5, the first
    // frame would give about 1.45 instead of 0.98.
    coin.GetTransform().SetLocalScale(engine::Vec3(1.5f));
    std::vector<float> scales;
    // The scale is read inside the landing event, because the coin goes back to the pool at
    // landing.
    coin.OnBackpackPutAnimEnd.Subscribe(
        [&] { scales.push_back(coin.GetTransform().LocalScale().x); });
    coin.PutIntoBackpack(Carrier({2, 0, 0}), {});
    StepFrames(1);
    const float firstFlightFrame = coin.GetTransform().LocalScale().x;
    // One of 18 flight frames has passed: 1 - 0.4 / 18 is about 0.978.
    EXPECT_NEAR(firstFlightFrame, 1 + (0.6f - 1) / 18, 1e-3f);
    FramesToLand(coin);
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_NEAR(scales[0], 0.6f, kTolerance);
}

TEST_F(CollectableItemTest, ASecondSendInMidFlightIsIgnored) {
    auto& coin = Spawn<MoneyCollectableItem>("Prefabs/Items/Coin");
    engine::Transform& first = Carrier({3, 0, 0});
    engine::Transform& second = Carrier({-3, 0, 0});
    std::vector<engine::Vec3> landings;
    coin.OnBackpackPutAnimEnd.Subscribe(
        [&] { landings.push_back(coin.GetTransform().Position()); });
    coin.PutIntoBackpack(first, {});
    // Five frames of about 18, so the second send falls well inside the first flight.
    StepFrames(5);
    coin.PutIntoBackpack(second, {});
    // Long enough for a second flight to land as well, had the second call started one; it would
    // show up as another entry in landings.
    StepFrames(40);
    EXPECT_EQ(Currency::Money(), coin.CountInItem()) << "credited once";
    ASSERT_EQ(landings.size(), 1u);
    ExpectNear(landings[0], first.Position(), "the first flight goes on");
}

TEST_F(CollectableItemTest, APooledItemTakenOutAgainIsPickableAsNew) {
    auto& gear = Spawn<GearCollectableItem>("Prefabs/Items/Gear");
    gear.PutIntoBackpack(Carrier({1, 0, 0}), {});
    FramesToLand(gear);
    // The rest of the test needs the gear back in the pool, so there is no point in going on
    // without it.
    ASSERT_FALSE(gear.GetGameObject().ActiveSelf());

    auto& again = Spawn<GearCollectableItem>("Prefabs/Items/Gear", {5, 0, 0});
    EXPECT_EQ(&again, &gear) << "the pool hands out the same copy";
    // Taking the copy out of the pool must undo what the first flight left behind: the
    // not-pickable state, the disabled collider and the parent.
    EXPECT_TRUE(again.CanPutIntoBackpack());
    EXPECT_TRUE(again.GetComponent<engine::Collider>()->Enabled());
    EXPECT_EQ(again.GetTransform().Parent(), nullptr);
    again.PutIntoBackpack(Carrier({0, 0, 4}), {});
    FramesToLand(again);
    // One gear from each flight; a copy that still counted as taken would leave the total at 1.
    EXPECT_EQ(Currency::Gears(), 2);
}

TEST_F(CollectableItemTest, ACarrierDestroyedInMidFlightLeavesTheItemToLandWhereItWasHeading) {
    auto& gear = Spawn<GearCollectableItem>("Prefabs/Items/Gear");
    engine::Transform& carrier = Carrier({0, 0, 4});
    int landings = 0;
    gear.OnBackpackPutAnimEnd.Subscribe([&] { ++landings; });
    gear.PutIntoBackpack(carrier, {0, 0.5f, 0});
    StepFrames(4);
    engine::Destroy(carrier.GetGameObject());
    std::vector<engine::Vec3> after;
    // Subscribed after the carrier is gone, this handler records the landing place. It is the
    // carrier's last position (0, 0, 4) plus the offset (0, 0.5, 0).
    gear.OnBackpackPutAnimEnd.Subscribe([&] { after.push_back(gear.GetTransform().Position()); });
    StepFrames(30);
    EXPECT_EQ(landings, 1);
    ASSERT_EQ(after.size(), 1u);
    ExpectNear(after[0], {0, 0.5f, 4});
    EXPECT_FALSE(gear.GetGameObject().ActiveSelf());
}

// Unlike a pooled item that is spawned again, a can laid on a pile stays unpickable, even through
// being switched off and on, until MakePickable is called.
TEST_F(CollectableItemTest, TakenFromABackpackTheItemJumpsToThePileAndStaysUnpickable) {
    auto& can = Spawn<StackCollectableItem>("Prefabs/Items/Fuel Can");
    engine::Transform& carrier = Carrier({0, 0, 2});
    can.PutIntoBackpack(carrier, {});
    FramesToLand(can);
    const engine::Quat pileTurn = engine::math::Euler({0, 45, 0});
    can.TakeFromBackpack({5, 0, 5}, pileTurn, 0.4f);
    // The can leaves its carrier within the call, so a carrier that moves on does not drag it
    // along during the 0.4 s jump.
    EXPECT_EQ(can.GetTransform().Parent(), nullptr);
    StepSeconds(0.5f);
    ExpectNear(can.GetTransform().Position(), {5, 0, 5});
    EXPECT_LT(engine::math::Angle(can.GetTransform().Rotation(), pileTurn), 0.01f);
    EXPECT_FALSE(can.CanPutIntoBackpack());
    EXPECT_FALSE(can.GetComponent<engine::Collider>()->Enabled());
    // Put away and brought back, it stays off the pickable list.
    can.GetGameObject().SetActive(false);
    can.GetGameObject().SetActive(true);
    EXPECT_FALSE(can.CanPutIntoBackpack());
    // Restores both halves of being pickable: the state that CanPutIntoBackpack reads and the
    // collider.
    can.MakePickable();
    EXPECT_TRUE(can.CanPutIntoBackpack());
    EXPECT_TRUE(can.GetComponent<engine::Collider>()->Enabled());
}

TEST_F(CollectableItemTest, FloatingTurnsAndBobsUntilAFlightStopsIt) {
    auto& gear = Spawn<GearCollectableItem>("Prefabs/Items/Gear", {0, 1, 0});
    gear.GetGameObject().AddComponent<Floating>();
    // One frame for the component to start before the timed part. At 60 degrees a second it adds
    // about one degree, which the tolerance of 2 covers.
    StepFrames(1);
    StepSeconds(1.5f);
    // 60 degrees a second; a rise of 0.2 in 1 s, then back down.
    const engine::Vec3 forward = gear.GetTransform().Forward();
    // The heading from +z towards +x: 1.5 s at 60 degrees a second is 90. The height has risen
    // from 1 to 1.2 and come halfway back, to 1.1.
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * 180 / 3.14159265f, 90, 2);
    EXPECT_NEAR(gear.GetTransform().Position().y, 1.1f, 0.01f);
    gear.PutIntoBackpack(Carrier({0, 0, 3}), {});
    FramesToLand(gear);
    StepFrames(10);
    EXPECT_FALSE(gear.GetGameObject().ActiveSelf());
}

}  // namespace

TEST_F(CollectableItemTest, EachLandingIsHeardWithTheSoundOfItsKind) {
    struct Case {
        const char* item;
        const char* sound;
    };
    const Case cases[] = {{"Prefabs/Items/Coin", "Sounds/Coin"},
                          {"Prefabs/Items/Gear", "Sounds/Gear"},
                          {"Prefabs/Items/Fuel Can", "Sounds/Fuel"}};
    for (const Case& c : cases) {
        // Asked for by its base class, so one loop can serve all three kinds of item.
        auto& item = Spawn<CollectableItem>(c.item);
        const engine::Sound& sound = *engine::SoundBank::Load(c.sound);
        item.PutIntoBackpack(Carrier({2, 0, 0}), {0, 0.5f, 0});
        // The voices are counted per sound, so an earlier case that is still playing does not
        // disturb this one.
        EXPECT_EQ(engine::Audio::GetMixer().VoiceCount(sound), 0) << "silent in flight";
        FramesToLand(item);
        EXPECT_EQ(engine::Audio::GetMixer().VoiceCount(sound), 1) << c.item;
    }
}
