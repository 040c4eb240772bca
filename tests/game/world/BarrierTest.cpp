/*
 * Follows a barrier from its first hit to its removal: health and death events, sprayed gears,
 * extraction points, the wobble and the fracture. Load builds the scene from text and subscribes
 * to the barrier, so that each case can compare the recorded healths and the death count with the
 * hits it dealt. Damage is given in points of `_hp`, while the reported health is a share from 0
 * to 1. The gear case goes further and follows the gears to the collector, the level's total and
 * the currency.
 */
#include "game/world/Barrier.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/fracture/Fracture.h"
#include "game/civilians/Collector.h"
#include "game/core/Currency.h"
#include "game/core/Game.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// A barrier at (0, 0, 6) with two extraction points and a collector standing 2 units from it.
std::string BarrierScene(int gears, float hp = 100) {
    return R"({"objects": [
  {"name": "Game", "components": [{"type": "Game"}]},
  {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
  {"name": "Collectors", "position": [0, 0, 2],
   "components": [{"type": "CollectorManager",
                   "fields": {"_collectorPrefab": {"template": "Prefabs/Collector"}}}],
   "children": [{"template": "Prefabs/Collector", "name": "Leader"}]},
  {"name": "Barrier", "position": [0, 0, 6],
   "components": [{"type": "Barrier", "fields": {"_hp": )" +
           std::to_string(hp) + R"(, "_gearsCount": )" + std::to_string(gears) + R"(,
       "_extractPointsParent": {"ref": "Barrier/Points"},
       "_gearPrefab": {"template": "Prefabs/Items/Gear"}}}],
   "children": [
     {"name": "Slab", "position": [0, 0.5, 0],
      "components": [{"type": "MeshRenderer", "fields": {"_size": [3, 1, 0.5]}},
                     {"type": "BoxCollider", "fields": {"_size": [3, 1, 0.5]}}]},
     {"name": "Points", "children": [
       {"name": "Left", "position": [-1, 0, -1]},
       {"name": "Right", "position": [1, 0, -1]}]}]}]})";
}

class BarrierTest : public RaidWorld {
protected:
    void Load(int gears, float hp = 100) {
        LoadSceneText(BarrierScene(gears, hp));
        barrier = Find("Barrier").GetComponent<Barrier>();
        // Both handlers are added before the first frame, so the records start from the untouched
        // barrier.
        barrier->OnChangeHealth.Subscribe([this](float h) { healths.push_back(h); });
        barrier->OnDie.Subscribe([this] { ++deaths; });
        StepFrames(1);
    }
    // Finds sprayed gears by their clone name among the scene's roots. Gears back in the pool are
    // inactive and are not counted.
    std::vector<engine::GameObject*> Gears() {
        std::vector<engine::GameObject*> found;
        for (const auto& root : runtime.ActiveScene().Roots()) {
            if (root->Name() == "Gear Item(Clone)" && root->ActiveSelf())
                found.push_back(root.get());
        }
        return found;
    }

    Barrier* barrier = nullptr;
    std::vector<float> healths;
    int deaths = 0;
};

TEST_F(BarrierTest, TenStrikesOfTenBreakItOnTheTenthAndLaterDamageIsIgnored) {
    Load(10);
    for (int i = 0; i < 10; ++i)
        barrier->ApplyDamage(10);
    // The size is asserted first because the loop below indexes all ten entries.
    ASSERT_EQ(healths.size(), 10u);
    // Each strike takes a tenth: the first leaves 0.9 and the tenth, at i = 9, leaves 0. The
    // tolerance covers the rounding of repeated subtraction.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(healths[i], 0.9f - 0.1f * i, 1e-5f) << i;
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(barrier->IsBroken());
    EXPECT_EQ(Gears().size(), 10u);

    // The fracture keeps the broken barrier standing a while; hits then change nothing.
    barrier->ApplyDamage(10);
    barrier->MinigunHit(50, {0, 0, 1});
    // Healing is refused as well, so a broken barrier cannot come back to life.
    barrier->ApplyDamage(-30);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(healths.size(), 10u);
    EXPECT_EQ(Gears().size(), 10u);
}

TEST_F(BarrierTest, NegativeDamageHealsAtMostToFullAndBigMinigunDamageLeavesExactlyZero) {
    Load(0);
    barrier->ApplyDamage(30);
    // 70 points plus 50 would make 120, and the cap brings that back to 100, a share of 1.
    barrier->ApplyDamage(-50);
    EXPECT_FLOAT_EQ(barrier->Health(), 1);
    // 250 points against 100 must stop at zero and not go on to -1.5, so the check below is exact.
    barrier->MinigunHit(250, {0, 0, 1});
    EXPECT_EQ(barrier->Health(), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Gears().empty()) << "a barrier without gears breaks all the same";
}

TEST_F(BarrierTest, SprayedGearsLandAtDifferentMomentsAndFlyToTheNearestCollector) {
    Load(10);
    Game* game = Game::Instance();
    Collector* leader = Find("Collectors/Leader").GetComponent<Collector>();
    barrier->ApplyDamage(100);
    // No gear may have been collected yet. The next 20 frames are then sampled one at a time to
    // see the landings spread out.
    StepSeconds(0.29f);
    EXPECT_EQ(game->LevelGears(), 0);
    std::vector<int> counts;
    for (int frame = 0; frame < 20; ++frame) {
        StepFrames(1);
        counts.push_back(game->LevelGears());
    }
    EXPECT_EQ(counts.back(), 10);
    EXPECT_GT(std::count(counts.begin(), counts.end(), 10), 0);
    EXPECT_LT(counts.front(), 10) << "not all gears land in one frame";
    EXPECT_EQ(leader->GearsCollected(), 10);
    // The currency is read only after this further wait, when the gears must also have left the
    // scene.
    StepSeconds(0.5f);
    EXPECT_EQ(Currency::Gears(), 10);
    EXPECT_TRUE(Gears().empty()) << "landed in the backpack, back in the pool";
}

TEST_F(BarrierTest, ExtractionPointsGoOnceEachNearestFirstEarlierOnATie) {
    Load(0);
    // The points stand at (-1, 0, 5) and (1, 0, 5), both 1 unit from the position asked about, so
    // the tie goes to Left, the earlier child. It is then taken, which leaves Right for the second
    // call and nothing for the third.
    engine::Transform* first = barrier->AssistCollectorToClosestPoint({0, 0, 5});
    engine::Transform* second = barrier->AssistCollectorToClosestPoint({0, 0, 5});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "Left");
    EXPECT_EQ(second->GetGameObject().Name(), "Right");
    EXPECT_EQ(barrier->AssistCollectorToClosestPoint({0, 0, 5}), nullptr);
}

TEST_F(BarrierTest, ANewHitRestartsTheWobbleFromTheRestPose) {
    Load(0);
    engine::Transform& transform = barrier->GetTransform();
    const engine::Quat rest = transform.Rotation();
    // Hits of 1 point out of 100 set off the wobble without coming near to breaking the barrier.
    barrier->ApplyDamage(1);
    StepFrames(6);
    EXPECT_GT(engine::math::Angle(transform.Rotation(), rest), 0.1f);
    // The rotation is read with no frame in between, so the hit itself must put the barrier back
    // to its rest pose.
    barrier->ApplyDamage(1);
    EXPECT_LT(engine::math::Angle(transform.Rotation(), rest), 1e-3f);
    // These hits come three frames apart, each during the wobble of the one before. If a wobble
    // took its tilted start as the rest pose, the error would stay after the last one ended.
    for (int i = 0; i < 5; ++i) {
        StepFrames(3);
        barrier->ApplyDamage(1);
    }
    StepSeconds(1.1f);
    EXPECT_LT(engine::math::Angle(transform.Rotation(), rest), 1e-3f) << "no shakes left over";
}

TEST_F(BarrierTest, TheBrokenBarrierGoesWhenTheFractureIsOver) {
    Load(0);
    barrier->ApplyDamage(100);
    // Read from the fracture system, so the case keeps working if the lifetime is changed.
    const float lifetime = engine::Fracture::Instance().FragmentLifetime();
    StepSeconds(lifetime - 0.1f);
    EXPECT_NE(runtime.ActiveScene().Find("Barrier"), nullptr);
    // The first wait ends 0.1 seconds before the lifetime is over and this one 0.1 after it. The
    // barrier is looked up by name, since the stored pointer is no longer valid once the object is
    // gone.
    StepSeconds(0.2f);
    EXPECT_EQ(runtime.ActiveScene().Find("Barrier"), nullptr);
}

}  // namespace
