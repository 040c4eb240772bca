// Item storages: a giving pile feeds the backpack, a taking pile pulls items of its type.
#include "game/camp/CollectableStorage.h"

#include <string>

#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/Currency.h"
#include "tests/game/camp/CampWorld.h"

using engine::Vec3;

namespace {

// A storage at (x, 0, 0) with a 2 x 2 trigger and a one-column pile.
std::string Storage(const std::string& name, float x, int type, int storageType, float speed = 1) {
    // The name goes in twice, as the object's name and as the target of the "_stack" reference, so
    // the storage is wired to the ItemStack on its own object. The numbers pass through
    // std::to_string, which writes floats with six decimals, so 4 becomes 4.000000 and is still a
    // valid JSON number.
    return R"(
  {"name": ")" +
           name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [
    {"type": "CollectableStorage", "fields": {"_stack": {"ref": ")" +
           name + R"("}, "_collectableType": )" + std::to_string(type) + R"(, "_storageType": )" +
           std::to_string(storageType) + R"(, "_speed": )" + std::to_string(speed) + R"(}},
    {"type": "ItemStack", "fields": {"_space": [1, 0.5, 1]}},
    {"type": "BoxCollider", "fields": {"_isTrigger": true, "_center": [0, 0.75, 0],
                                       "_size": [2, 1.5, 2]}}]})";
}

// Fixture for scenes with ground, a player and the storages a test asks for. Load has to run
// before Carry or a look at the backpack, because the pointer is null until then.
class CollectableStorageTest : public CampWorld {
protected:
    void Load(std::initializer_list<std::string> storages, int maxCount = 10) {
        // The player starts eight units away on z, outside the triggers that reach one unit either
        // side of z = 0, so nothing is transferred until a test teleports it in.
        std::string text = R"({"objects": [)" + camp_test::kGround + "," +
                           camp_test::Player("[0, 0, -8]", maxCount);
        for (const std::string& storage : storages)
            text += "," + storage;
        LoadSceneText(text + "]}");
        StepFrames(2);
        backpack = &Get<Backpack>("Player/Backpack");
    }
    CollectableItem& Item(const char* templ) {
        // Spawned far off at z = 30, away from the player and the storages, so that no contact
        // moves the item before the test hands it over.
        auto& copy = engine::ObjectPool::Spawn(*engine::Resources::Load(templ), {0, 0, 30},
                                               engine::math::Identity());
        // Dereferenced without a check, so the template needs a CollectableItem on its root
        // object.
        return *copy.GetComponent<CollectableItem>();
    }
    void Fill(CollectableStorage& storage, const char* templ, int count) {
        for (int i = 0; i < count; ++i)
            storage.AddItem(Item(templ));
    }
    // Cans straight into the backpack, flights finished.
    void Carry(int count) {
        for (int i = 0; i < count; ++i)
            backpack->PutItem(Item("Prefabs/Items/Fuel Can"));
        StepSeconds(0.4f);
    }

    Backpack* backpack = nullptr;
};

TEST_F(CollectableStorageTest, GivingPileStopsAtAFullBackpackWithAStackItemOnTop) {
    Load({Storage("Fuel", 4, 0, 0)});
    auto& fuel = Get<CollectableStorage>("Fuel");
    Fill(fuel, "Prefabs/Items/Fuel Can", 3);
    // Nine of ten slots are taken, which leaves room for a single can: the pile of three ends at 3
    // - 1 = 2.
    Carry(9);
    Teleport({4, 0, 0});
    // At one pass per 0.2 s this leaves time for far more than three passes, so the cans left
    // behind are held back by the full backpack and not by the clock.
    StepSeconds(1.5f);
    EXPECT_EQ(backpack->Count(), 10);
    EXPECT_EQ(fuel.Count(), 2);
}

TEST_F(CollectableStorageTest, GivingPileOfGearsEmptiesIntoAFullBackpack) {
    // Type 1 with a backpack of one slot, which the single can fills. Gears go to the currency
    // count instead of a slot, so a full backpack must not stop them.
    Load({Storage("Gears", 4, 1, 0)}, 1);
    auto& gears = Get<CollectableStorage>("Gears");
    Fill(gears, "Prefabs/Items/Gear", 4);
    Carry(1);
    ASSERT_TRUE(backpack->IsFull());
    Teleport({4, 0, 0});
    StepSeconds(1.5f);
    EXPECT_EQ(gears.Count(), 0);
    EXPECT_EQ(Currency::Gears(), 4);
}

TEST_F(CollectableStorageTest, TakingPileCountsAnItemAsItsJumpStartsAtTheStoragePace) {
    // Same type and direction, but speeds 1 and 2 and opposite sides of the origin, so the two
    // triggers do not overlap.
    Load({Storage("Slow", 4, 0, 1), Storage("Fast", -4, 0, 1, 2)});
    for (const char* name : {"Slow", "Fast"}) {
        auto& tank = Get<CollectableStorage>(name);
        std::vector<double> changes;
        tank.OnCountChanged.Subscribe([&] { changes.push_back(engine::Time::Seconds()); });
        Carry(3);
        Teleport(tank.GetTransform().Position());
        StepFrames(2);
        // Two frames are too short for a jump to land, so a count of 1 here shows that the item is
        // counted at take-off.
        ASSERT_EQ(tank.Count(), 1) << name << ": counted at once";
        StepSeconds(1);
        EXPECT_EQ(tank.Count(), 3) << name;
        EXPECT_EQ(backpack->Count(), 0) << name;
        ASSERT_EQ(changes.size(), 3u) << name;
        // The interval is 0.2 s divided by the speed: 0.2 / 1 = 0.2 and 0.2 / 2 = 0.1.
        const double pace = std::string(name) == "Slow" ? 0.2 : 0.1;
        // Passes can only fall on frame boundaries, hence the tolerance.
        EXPECT_NEAR(changes[1] - changes[0], pace, 0.02) << name;
        // Leaving the trigger ends this visit before the next storage is tried with a newly loaded
        // backpack.
        Teleport({0, 0, -8});
        StepFrames(2);
    }
}

TEST_F(CollectableStorageTest, ItemsInAPileCannotBePickedUpByWalkingThrough) {
    // A taking pile for gears: it never gives, so only a contact could take its cans.
    Load({Storage("Tank", 4, 1, 1)});
    auto& tank = Get<CollectableStorage>("Tank");
    Fill(tank, "Prefabs/Items/Fuel Can", 3);
    Teleport({4, 0, 0});
    StepSeconds(1);
    EXPECT_EQ(backpack->Count(), 0);
    EXPECT_EQ(tank.Count(), 3);
}

TEST_F(CollectableStorageTest, SecondEnterKeepsOneRoutineAndAnExitWithoutOneDoesNothing) {
    Load({Storage("Fuel", 4, 0, 0)});
    auto& fuel = Get<CollectableStorage>("Fuel");
    Fill(fuel, "Prefabs/Items/Fuel Can", 6);
    // No routine is running yet. This exit must neither fail nor spoil the real enter that
    // follows.
    fuel.OnBackpackTriggerExit(*backpack);
    Teleport({4, 0, 0});
    StepFrames(2);
    fuel.OnBackpackTriggerEnter(*backpack);
    StepSeconds(0.5f);
    // Three passes in half a second (at 0, 0.2 and 0.4 s), not six.
    EXPECT_EQ(backpack->Count(), 3);
}

TEST_F(CollectableStorageTest, SpeedBelowAHundredthLogsAndIsClamped) {
    // Speed 0 is raised to 0.01, which gives the interval 0.2 / 0.01 = 20 s and avoids a division
    // by zero.
    Load({Storage("Stuck", 4, 0, 0, 0)});
    EXPECT_EQ(errorLines.size(), 1u);
    auto& stuck = Get<CollectableStorage>("Stuck");
    // Two cans, so that a second one would be there to move if the pace were too fast.
    Fill(stuck, "Prefabs/Items/Fuel Can", 2);
    Teleport({4, 0, 0});
    StepSeconds(1);
    // One pass at once, the next 20 s later.
    EXPECT_EQ(backpack->Count(), 1);
}

}  // namespace
