// The backpack on the camp character: loose items walked into, the column of stacked items,
// taking items out.
#include "game/camp/Backpack.h"

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/pool/ObjectPool.h"
#include "game/camp/CampPlayerController.h"
#include "game/core/Currency.h"
#include "tests/game/camp/CampWorld.h"

using engine::Vec3;

namespace {

// A gear-type item that stacks, to tell two kinds of stacked item apart.
const std::string kStackedGear = R"(
  {"name": "Stacked Gear", "position": [0, 0, 20], "components": [
    {"type": "StackCollectableItem", "fields": {"_type": 1, "_colliderActiveOnStart": true}},
    {"type": "BoxCollider", "fields": {"_isTrigger": true, "_size": [0.5, 0.5, 0.5]}}]})";

class BackpackTest : public CampWorld {
protected:
    // maxCount is the backpack's capacity. The stacked gear lies at z = 20, away from the
    // character's start, so it is not picked up until a test walks there.
    void Load(int maxCount) {
        LoadSceneText(camp_test::Scene(
            {camp_test::kGround, camp_test::Player("[0, 0, 0]", maxCount), kStackedGear}));
        StepFrames(2);
        backpack = &Get<Backpack>("Player/Backpack");
        // Subscribing after the first frames keeps changes raised during loading out of the count.
        backpack->OnCountChange.Subscribe([this] { ++changes; });
    }
    // A pooled copy of an item template lying at `position`.
    CollectableItem& Loose(const char* templ, Vec3 position) {
        auto& copy = engine::ObjectPool::Spawn(*engine::Resources::Load(templ), position,
                                               engine::math::Identity());
        return *copy.GetComponent<CollectableItem>();
    }
    // Walks into whatever lies at `position`, then back out of reach.
    void Touch(Vec3 position) {
        // The frames after each move let the trigger notice the character arriving and leaving.
        // The resting place at z = -10 is clear of the spots where the tests lay items.
        Teleport(position);
        StepFrames(2);
        Teleport({0, 0, -10});
        StepFrames(2);
    }
    // Measured against the item's parent, so where the character stands does not matter.
    float LocalHeight(const CollectableItem& item) { return item.GetTransform().LocalPosition().y; }

    Backpack* backpack = nullptr;
    int changes = 0;
};

TEST_F(BackpackTest, StackedItemsLandInAColumnSixTenthsApart) {
    Load(10);
    CollectableItem& first = Loose("Prefabs/Items/Fuel Can", {3, 0, 0});
    CollectableItem& second = Loose("Prefabs/Items/Fuel Can", {-3, 0, 0});
    Touch({3, 0, 0});
    Touch({-3, 0, 0});
    // Items need time to settle into the column; heights read right after the touch could still be
    // on the way.
    StepSeconds(0.5f);
    EXPECT_EQ(backpack->Count(), 2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(first.GetTransform().Parent(), backpack->CarryTransform());
    EXPECT_NEAR(LocalHeight(first), 0, 1e-4f);
    EXPECT_NEAR(LocalHeight(second), 0.6f, 1e-4f);
}

TEST_F(BackpackTest, FullBackpackLeavesAFuelCanButStillTakesACoin) {
    Load(1);
    // With a capacity of 1 this makes the backpack full. It is also the first of the two changes
    // counted at the end.
    Touch({0, 0, 20});  // the stacked gear fills the only place
    ASSERT_TRUE(backpack->IsFull());
    CollectableItem& can = Loose("Prefabs/Items/Fuel Can", {3, 0, 0});
    // The worth is read while the coin still lies there, before the pickup hands it over.
    const int worth = Loose("Prefabs/Items/Coin", {-3, 0, 0}).CountInItem();
    Touch({3, 0, 0});
    EXPECT_EQ(backpack->Count(), 1);
    EXPECT_TRUE(can.CanPutIntoBackpack()) << "left lying where it was";
    Touch({-3, 0, 0});
    EXPECT_EQ(Currency::Money(), worth);
    EXPECT_EQ(backpack->Count(), 1);
    // The gear raised one change, the refused can none and the coin one: 0 + 1 + 0 + 1 = 2.
    EXPECT_EQ(changes, 2) << "a coin raises the change although the count stays";
}

TEST_F(BackpackTest, GetItemWithNothingOfThatTypeReturnsNoneAndRaisesNothing) {
    Load(10);
    // The first call covers an empty backpack, the later one a backpack that holds just another
    // type.
    EXPECT_EQ(backpack->GetItem(CollectableType::Fuel), nullptr);
    Loose("Prefabs/Items/Fuel Can", {3, 0, 0});
    Touch({3, 0, 0});
    // Drops the change raised by picking up the can, so that what follows counts GetItem alone.
    changes = 0;
    EXPECT_EQ(backpack->GetItem(CollectableType::Gear), nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(backpack->Count(), 1);
}

TEST_F(BackpackTest, GetItemTakesTheMatchingItemAndTheOnesAboveMoveDown) {
    Load(10);
    CollectableItem& bottom = Loose("Prefabs/Items/Fuel Can", {3, 0, 0});
    Touch({3, 0, 0});
    Touch({0, 0, 20});  // the stacked gear in the middle
    CollectableItem& top = Loose("Prefabs/Items/Fuel Can", {-3, 0, 0});
    Touch({-3, 0, 0});
    StepSeconds(0.5f);
    // The third item lies two steps up: 2 * 0.6 = 1.2. Checking this first proves that the later
    // 0.6 comes from moving down.
    ASSERT_NEAR(LocalHeight(top), 1.2f, 1e-4f);
    changes = 0;

    CollectableItem* taken = backpack->GetItem(CollectableType::Gear);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetGameObject().Name(), "Stacked Gear") << "the match, not the top";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(backpack->Count(), 2);
    // No frame is stepped since GetItem, so the column must have closed up within that call.
    EXPECT_NEAR(LocalHeight(bottom), 0, 1e-4f);
    EXPECT_NEAR(LocalHeight(top), 0.6f, 1e-4f) << "the gap is closed";
    // Two cans are left and the upper one comes out, so the search for a match runs from the top
    // down.
    EXPECT_EQ(backpack->GetItem(CollectableType::Fuel), &top);
}

}  // namespace
