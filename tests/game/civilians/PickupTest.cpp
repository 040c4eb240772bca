// Loose gears, health kits and their delivery, bystanders.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/civilians/CivilMovement.h"
#include "game/civilians/CiviliansController.h"
#include "game/civilians/Collector.h"
#include "game/civilians/CollectorManager.h"
#include "game/civilians/Health.h"
#include "game/core/Currency.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"
#include "game/pickups/Gear.h"
#include "game/world/DestroyableCar.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// `extra` is added behind the last object, so it must be empty or begin with a comma. The only
// path point lies 34 units ahead of the start, which leaves room for the pickups before the
// finish.
std::string Scene(const std::string& extra) {
    return R"({"objects": [
  {"name": "Game", "components": [{"type": "Game"}]},
  {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
  {"name": "Controller", "components": [{"type": "CiviliansController"}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "NavMeshSource", "fields": {"_size": [40, 1, 40]}}]},
  {"name": "Path", "components": [{"type": "CiviliansPath"}], "children": [
    {"name": "P1", "position": [0, 0, 30], "components": [{"type": "PathPoint"}]}]},
  {"name": "Collectors", "position": [0, 0, -4],
   "components": [{"type": "CollectorManager",
                   "fields": {"_collectorPrefab": {"template": "Prefabs/Collector"}}}],
   "children": [{"template": "Prefabs/Collector", "name": "Leader"}]})" +
           extra + "]}";
}

// Gives gears a counter to fly to and the camera that goes with it. Without these a gear counts as
// soon as its flight would start.
constexpr const char* kCounter = R"(,
  {"name": "Camera", "tag": "MainCamera", "position": [0, 10, -10], "components": [{"type": "Camera"}]},
  {"name": "Counter", "position": [40, 900, 0], "components": [{"type": "GearsGetPoint"}]})";

class PickupTest : public RaidWorld {
protected:
    // By default only the leader walks; `collectors` adds to it. The count is saved first because
    // the collectors are built while the scene loads.
    void Load(const std::string& extra = "", int collectors = 0) {
        KeySave::SetInt(KeySave::aliveCollectors, collectors);
        LoadSceneText(Scene(extra));
        game = Game::Instance();
        StepFrames(1);
    }
    // Counts gears by clone name whether active or not, so zero means that they are gone and not
    // merely hidden.
    int LooseGears() {
        int count = 0;
        for (const auto& root : runtime.ActiveScene().Roots())
            count += root->Name() == "Gear(Clone)";
        return count;
    }
    // Returns the first kit found, or null once it has been taken, so tests ask again after
    // stepping time instead of trusting an older pointer.
    LevelElement::Health* Kit() {
        for (const auto& root : runtime.ActiveScene().Roots()) {
            if (root->Name() == "Health(Clone)")
                return root->GetComponent<LevelElement::Health>();
        }
        return nullptr;
    }
    Game* game = nullptr;
};

TEST_F(PickupTest, DroppedGearsEachCountOnceWhenTheyReachTheCounter) {
    Load(kCounter);
    for (int i = 0; i < 3; ++i)
        Gear::DropGear({0, 0, 0});
    // The three phases add up to 4 s, so at 3.9 s the gears are still in flight and at 4.1 s all
    // have counted.
    StepSeconds(3.9f);
    EXPECT_EQ(LooseGears(), 3) << "1 s jump, 2 s wait, 1 s flight";
    EXPECT_EQ(Currency::Gears(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Currency::Gears(), 3);
    EXPECT_EQ(game->LevelGears(), 3);
    EXPECT_EQ(LooseGears(), 0);
}

TEST_F(PickupTest, WithoutACounterOnScreenAGearCountsWhenItsFlightWouldBegin) {
    Load();
    Gear::DropGear({0, 0, 0});
    // Jump and wait take 1 + 2 = 3 s, so the gear counts between 2.9 s and 3.1 s, without the
    // extra second of flight.
    StepSeconds(2.9f);
    EXPECT_EQ(Currency::Gears(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Currency::Gears(), 1);
    EXPECT_EQ(game->LevelGears(), 1);
}

TEST_F(PickupTest, AGearIntoAFullWalletKeepsItFull) {
    Load();
    // Both counters start at the top of int, where adding one would overflow, which C++ leaves
    // undefined for signed numbers. The gear must therefore leave them as they are.
    Currency::SetGears(INT_MAX);
    game->SetLevelGears(INT_MAX);
    Gear::DropGear({0, 0, 0});
    StepSeconds(3.1f);
    EXPECT_EQ(Currency::Gears(), INT_MAX);
    EXPECT_EQ(game->LevelGears(), INT_MAX);
}

TEST_F(PickupTest, AtTimeScaleZeroAGearWaitsOnTimeButFliesOnlyWhenTimeRuns) {
    Load(kCounter);
    Gear::DropGear({0, 0, 0});
    // Gets the gear past its 1 s jump and into the wait before time is stopped.
    StepSeconds(1.1f);
    engine::Time::SetTimeScale(0);
    // The 2 s wait runs out although the time scale is 0, but the flight does not advance, so
    // nothing counts yet.
    StepSeconds(4);
    EXPECT_EQ(Currency::Gears(), 0);
    engine::Time::SetTimeScale(1);
    // Enough for the 1 s flight alone. Had the wait stood still too, 1.9 s of it would remain and
    // the gear would not count here.
    StepSeconds(1.1f);
    EXPECT_EQ(Currency::Gears(), 1);
}

TEST_F(PickupTest, TheMostDamagedCollectorIsTheEarliestWithTheLowestHealth) {
    Load("", 2);
    auto collectors = CollectorManager::Instance()->AliveCollectors();
    CiviliansController* controller = CiviliansController::Instance();
    // With everyone at full health there is nobody to send, and the answer is null.
    EXPECT_EQ(controller->GetMostDamagedCivil(), nullptr);
    collectors[0]->EnemyHit(StandInEnemy(), 30, true);
    collectors[1]->EnemyHit(StandInEnemy(), 60, true);
    collectors[2]->EnemyHit(StandInEnemy(), 60, true);
    // Healths are now 0.7, 0.4 and 0.4. The second and third tie for the lowest, and the earlier
    // one wins.
    EXPECT_EQ(controller->GetMostDamagedCivil(), collectors[1]);
}

TEST_F(PickupTest, TheHurtCollectorFetchesTheKitAndIsHealedUpToFull) {
    Load("", 1);
    auto collectors = CollectorManager::Instance()->AliveCollectors();
    game->StartGame();
    StepFrames(1);
    DestroyableCar::DropHealth({4, 0, 0});
    // The kit has landed by now, so only the lack of a hurt collector keeps it lying there.
    StepSeconds(2.5f);
    ASSERT_NE(Kit(), nullptr);
    EXPECT_TRUE(Kit()->IsLying()) << "nobody is hurt: the kit waits";
    for (Collector* c : collectors)
        EXPECT_EQ(c->CurrentState(), Collector::State::run);

    collectors[1]->EnemyHit(StandInEnemy(), 70, true);
    // Subscribed after the strike, so the list holds only what the kit does.
    std::vector<float> healths;
    collectors[1]->OnChangeHealth.Subscribe([&](float h) { healths.push_back(h); });
    StepFrames(2);
    EXPECT_EQ(collectors[1]->CurrentState(), Collector::State::moveToHealth);
    StepSeconds(5);
    EXPECT_EQ(Kit(), nullptr) << "taken";
    ASSERT_EQ(healths.size(), 1u);
    // The strike of 70 left 0.3 and the kit gives back 0.5, in one step.
    EXPECT_FLOAT_EQ(healths[0], 0.8f);
    EXPECT_EQ(collectors[1]->CurrentState(), Collector::State::run);
}

TEST_F(PickupTest, AFetcherThatDiesLeavesTheKitToTheNext) {
    Load("", 1);
    auto collectors = CollectorManager::Instance()->AliveCollectors();
    game->StartGame();
    // The leader falls to 0.4 and the other to 0.8, so the leader is sent first although both are
    // hurt.
    collectors[0]->EnemyHit(StandInEnemy(), 60, true);
    collectors[1]->EnemyHit(StandInEnemy(), 20, true);
    DestroyableCar::DropHealth({6, 0, 6});
    StepSeconds(2.2f);
    ASSERT_EQ(collectors[0]->CurrentState(), Collector::State::moveToHealth);
    collectors[0]->EnemyHit(StandInEnemy(), 100, true);
    // Two frames are enough for the kit to pass to the survivor, so the dead fetcher may not keep
    // its claim.
    StepFrames(2);
    EXPECT_EQ(collectors[1]->CurrentState(), Collector::State::moveToHealth);
    StepSeconds(6);
    // 0.8 + 0.5 would be 1.3; health stops at 1.
    EXPECT_FLOAT_EQ(collectors[1]->Health(), 1);
}

TEST_F(PickupTest, AKitWhoseFetcherDiesOnItsWayGoesBackWhereItLay) {
    Load();
    Collector* fetcher = CollectorManager::Instance()->AliveCollectors()[0];
    DestroyableCar::DropHealth({6, 0, 6});
    StepSeconds(2.2f);
    LevelElement::Health* kit = Kit();
    ASSERT_NE(kit, nullptr);
    ASSERT_TRUE(kit->IsLying());
    const engine::Vec3 lay = kit->GetTransform().Position();
    // The kit is sent by hand to an unhurt leader in a raid that has not started, so nothing but
    // this call can set it moving.
    kit->MoveToCivil(*fetcher);
    StepSeconds(0.2f);
    ASSERT_TRUE(kit->IsMovingToCivil());
    ASSERT_GT(engine::math::Distance(kit->GetTransform().Position(), lay), 0.5f) << "on its way";
    fetcher->EnemyHit(StandInEnemy(), 1000, true);
    // No frame is stepped after the death: the kit must at once be free again and back at its old
    // place, not left halfway.
    EXPECT_FALSE(kit->IsMovingToCivil());
    EXPECT_TRUE(kit->IsLying()) << "free for the next collector";
    EXPECT_NEAR(engine::math::Distance(kit->GetTransform().Position(), lay), 0, 1e-4f);
    // A further second shows that no rest of the flight carries it off again.
    StepSeconds(1);
    ASSERT_EQ(Kit(), kit) << "not taken";
    EXPECT_NEAR(engine::math::Distance(kit->GetTransform().Position(), lay), 0, 1e-4f);
}

// A figure at the origin, its loop's markers under "Loop".
std::string Walker(const std::string& markers) {
    // The loop moves "Figure" while the animator sits on its child "Model". Empty `markers` still
    // give a valid, empty list of children.
    return R"(,
  {"name": "Figure", "children": [{"name": "Model", "components": [
     {"type": "Animator", "fields": {"_controller": "Animators/Bystander"}}]}]},
  {"name": "Loop", "components": [{"type": "CivilMovement", "fields": {"civil": {"ref": "Figure"}}}],
   "children": [)" +
           markers + "]}";
}

TEST_F(PickupTest, ABystanderWalksToItsOnlyMarkerAndStands) {
    Load(Walker(R"({"name": "M1", "position": [3, 0, 0]})"));
    engine::Animator* animator = Find("Figure/Model").GetComponent<engine::Animator>();
    StepFrames(2);
    // Walking towards +X reads as a negative horizontal value, at half strength and with no
    // vertical part.
    EXPECT_FLOAT_EQ(animator->GetFloat("InputHorizontal"), -0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("InputVertical"), 0);
    // At speed 2 the 3 units take 1.5 s, so the figure has arrived and its floats are back at 0.
    StepSeconds(2);
    EXPECT_NEAR(Find("Figure").GetTransform().Position().x, 3, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("InputHorizontal"), 0);
}

TEST_F(PickupTest, ABystanderGoesBackAndForthBetweenTwoMarkers) {
    Load(Walker(R"({"name": "M1", "position": [0, 0, 2]}, {"name": "M2", "position": [0, 0, 4]})"));
    engine::Transform& figure = Find("Figure").GetTransform();
    engine::Animator* animator = Find("Figure/Model").GetComponent<engine::Animator>();
    // Keeps each distinct value once. Comparing floats exactly works because 0.5 and 0 have exact
    // binary forms.
    std::vector<float> seen;
    float farthest = 0;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        StepFrames(1);
        farthest = std::max(farthest, figure.Position().z);
        const float v = animator->GetFloat("InputVertical");
        if (std::find(seen.begin(), seen.end(), v) == seen.end())
            seen.push_back(v);
    }
    // The farthest point is the second marker itself, so the figure turns there without
    // overshooting.
    EXPECT_NEAR(farthest, 4, 1e-4f);
    // The figure started at z = 0 but turns back at the first marker, so it never returns below z
    // = 2.
    EXPECT_GE(figure.Position().z, 2 - 1e-4f);
    // Speed 2: the floats only ever read -0.5, 0 or 0.5, and both ways are walked.
    for (float v : seen)
        EXPECT_TRUE(v == -0.5f || v == 0 || v == 0.5f) << v;
    EXPECT_NE(std::find(seen.begin(), seen.end(), -0.5f), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0.5f), seen.end());
}

TEST_F(PickupTest, ABystanderWithoutMarkersLogsOnceAndStaysStill) {
    Load(Walker(""));
    StepSeconds(1);
    // A second of frames has passed, so a message repeated each frame would show up here as many
    // lines.
    EXPECT_EQ(errorLines.size(), 1u);
    EXPECT_TRUE(LogHas("Civil movement \"Loop\" has no markers"));
    EXPECT_EQ(Find("Figure").GetTransform().Position(), engine::Vec3(0));
}

}  // namespace
