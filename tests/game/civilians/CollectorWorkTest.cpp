// Collectors at barriers, gear triggers and loose items.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/civilians/Collector.h"
#include "game/civilians/CollectorManager.h"
#include "game/civilians/GearTrigger.h"
#include "game/core/Currency.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"
#include "game/pickups/CollectableItem.h"
#include "game/world/Barrier.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// A straight path from z = -4 to z = 16 with `middle` placed across it at z = 5.
// `after` adds path points past P1.
std::string Raid(const std::string& middle, const std::string& after = "") {
    // The text before `middle` ends in a comma, so `middle` needs at least one object, and several
    // may follow each other. `after` lands inside the path's children behind P1, so it has to
    // begin with a comma of its own or be empty.
    return R"({"objects": [
  {"name": "Game", "components": [{"type": "Game"}]},
  {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "NavMeshSource", "fields": {"_size": [30, 1, 50]}}]},
  {"name": "Path", "components": [{"type": "CiviliansPath"}], "children": [
    {"name": "P1", "position": [0, 0, 16],
     "components": [{"type": "PathPoint", "fields": {"_randomRadius": 3}}]})" +
           after + R"(]},
  {"name": "Collectors", "position": [0, 0, -4],
   "components": [{"type": "CollectorManager",
                   "fields": {"_collectorPrefab": {"template": "Prefabs/Collector"}}}],
   "children": [{"template": "Prefabs/Collector", "name": "Leader"}]},
  )" + middle +
           "]}";
}

// Builds a barrier of 100 hit points holding 4 gears, with the given number of work points on the
// collectors' side. Its trigger box is 3 deep around z = 5, so it reaches from z = 3.5 to z = 6.5.
std::string BarrierAcross(int points) {
    std::string children;
    for (int i = 0; i < points; ++i) {
        // Points stand 1.5 apart: i = 0 gives x = -0.75 and i = 1 gives x = 0.75, both at z = 5 -
        // 1 = 4. The comma goes before each point but the first, which keeps the list valid for
        // one point or none.
        children += std::string(i ? "," : "") + R"({"name": "Point )" + std::to_string(i) +
                    R"(", "position": [)" + std::to_string(i * 1.5f - 0.75f) + R"(, 0, -1]})";
    }
    return R"({"name": "Barrier", "position": [0, 0, 5],
   "components": [{"type": "Barrier", "fields": {"_hp": 100, "_gearsCount": 4,
       "_extractPointsParent": {"ref": "Barrier/Points"},
       "_gearPrefab": {"template": "Prefabs/Items/Gear"}}},
     {"type": "BoxCollider", "fields": {"_isTrigger": true, "_size": [8, 2, 3], "_center": [0, 1, 0]}}],
   "children": [
     {"name": "Slab", "position": [0, 0.5, 0.5],
      "components": [{"type": "MeshRenderer", "fields": {"_size": [4, 1, 0.5]}}]},
     {"name": "Points", "children": [)" +
           children + "]}]}";
}

// Lies 3 units to the side of the straight path, so a collector has to leave its way to fetch it.
constexpr const char* kGearPickup = R"({"template": "Prefabs/Gear Pickup", "name": "Pickup",
   "position": [3, 0, 5]})";

class CollectorWorkTest : public RaidWorld {
protected:
    void Load(const std::string& middle, int extra = 0, const std::string& after = "") {
        KeySave::SetInt(KeySave::aliveCollectors, extra);
        LoadSceneText(Raid(middle, after));
        game = Game::Instance();
        // One frame runs before the collectors are collected and subscribed to, and the raid is
        // still not started, so no work signal is lost.
        StepFrames(1);
        collectors = CollectorManager::Instance()->AliveCollectors();
        for (Collector* c : collectors) {
            c->OnExtractStateChanged.Subscribe([this, c](bool on) {
                // Start and end of work go into one list as "+" or "-" and the name, so its size
                // alone tells how many signals came.
                extract.push_back(std::string(on ? "+" : "-") + c->GetGameObject().Name());
            });
        }
    }
    // Gives null when the scene has no object of that name, so a test that dereferences the result
    // must call it while the barrier stands.
    Barrier* FindBarrier() {
        engine::GameObject* object = runtime.ActiveScene().Find("Barrier");
        return object ? object->GetComponent<Barrier>() : nullptr;
    }

    Game* game = nullptr;
    std::vector<Collector*> collectors;
    std::vector<std::string> extract;
};

TEST_F(CollectorWorkTest, TheColumnStrikesTheBarrierUntilItBreaksThenWalksOnToWin) {
    Load(BarrierAcross(2), 1);
    Barrier* barrier = FindBarrier();
    std::vector<float> healths;
    barrier->OnChangeHealth.Subscribe([&](float h) { healths.push_back(h); });
    game->StartGame();
    // Long enough for both to reach the barrier and begin, but too short to break it.
    StepSeconds(4);
    for (Collector* c : collectors) {
        EXPECT_EQ(c->CurrentState(), Collector::State::moveToGear);
        // A working collector has its agent switched off, so neither path nor crowd can move it
        // from its place.
        EXPECT_FALSE(c->Agent()->Enabled());
    }
    EXPECT_EQ(extract.size(), 2u);
    // Two collectors at 10 a blow, one blow a second each: 100 hit points in about 5 s.
    const int frames = StepUntilEnd(60 * 30);
    EXPECT_LE(frames, 60 * 30);
    EXPECT_EQ(game->GameState(), Game::State::end);
    // 100 hit points at 10 a blow make exactly 10 reports, the last of them 0. A blow landing
    // after the break would add an eleventh.
    EXPECT_EQ(healths.size(), 10u);
    EXPECT_EQ(healths.back(), 0);
    EXPECT_EQ(extract.size(), 4u) << "both started and ended work";
    // All 4 gears of the barrier count once for the level and once for the wallet.
    EXPECT_EQ(game->LevelGears(), 4);
    EXPECT_EQ(Currency::Gears(), 4);
}

TEST_F(CollectorWorkTest, EveryBlowOnTheBarrierAndItsBreakAreHeard) {
    Load(BarrierAcross(2), 1);
    Barrier* barrier = FindBarrier();
    int blows = 0, heard = 0;
    barrier->OnChangeHealth.Subscribe([&](float) {
        ++blows;
        // The voices are counted inside the callback, so the sound must already be playing when
        // the health change is announced. The comparison adds 1 or 0, however many voices overlap.
        heard += audiotest::VoicesOf(Barrier::kBlowSound) > 0;
    });
    // Starting at -1 keeps a break that was never announced apart from one announced without
    // sound, which would read 0.
    int breaks = -1;
    barrier->OnDie.Subscribe([&] { breaks = audiotest::VoicesOf(Barrier::kBreakSound); });
    game->StartGame();
    StepUntilEnd(60 * 30);
    EXPECT_EQ(blows, 10);
    EXPECT_EQ(heard, blows);
    EXPECT_EQ(breaks, 1);
}

TEST_F(CollectorWorkTest, EveryBlowKicksUpDustAtTheFootOfTheBarrier) {
    // The system emits nothing by itself, and its particles neither move nor fall, so each one
    // stays where the blow put it and can be measured.
    Load(BarrierAcross(2) + R"(, {"name": "Dust", "components": [
        {"type": "ParticleSystem", "fields": {"_rateOverTime": 0, "_simulationSpace": 1,
                                               "_startLifetime": [5, 5], "_startSpeed": [0, 0],
                                               "_gravityModifier": 0}},
        {"type": "DustParticle"}]})",
         1);
    auto* dust = runtime.ActiveScene().Find("Dust")->GetComponent<engine::ParticleSystem>();
    std::vector<engine::Vec3> puffs;
    FindBarrier()->OnChangeHealth.Subscribe([&](float) {
        // A failed assertion here leaves only the callback. The missing entry then also shows in
        // the count after the raid.
        ASSERT_GT(dust->ParticleCount(), 0);
        // The last particle in the list is taken as the one this blow added; the five-second
        // lifetime keeps older ones in front of it.
        puffs.push_back(dust->Particles().back().position);
    });
    game->StartGame();
    StepUntilEnd(60 * 30);
    ASSERT_EQ(puffs.size(), 10u) << "one puff a blow";
    for (const engine::Vec3& puff : puffs) {
        EXPECT_NEAR(puff.y, Collector::kDustHeight, 0.05f);
        // 3.5 is the near edge of the trigger box and 5 the barrier's own position, with the work
        // points at z = 4 between them.
        EXPECT_GT(puff.z, 3.5f) << "between the worker and the barrier";
        EXPECT_LT(puff.z, 5);
    }
}

TEST_F(CollectorWorkTest, WithEveryPointTakenTheNextCollectorWorksWhereItStands) {
    Load(BarrierAcross(1), 1);
    game->StartGame();
    StepSeconds(5);
    // Two start signals with a single point show that the second collector does not wait for a
    // place to come free.
    ASSERT_EQ(extract.size(), 2u);
    for (Collector* c : collectors)
        EXPECT_EQ(c->CurrentState(), Collector::State::moveToGear);
    StepUntilEnd(60 * 30);
    EXPECT_EQ(game->GameState(), Game::State::end);
}

TEST_F(CollectorWorkTest, AKilledWorkerStopsStrikingAndKeepsItsPoint) {
    Load(BarrierAcross(2));
    Barrier* barrier = FindBarrier();
    game->StartGame();
    StepSeconds(4.5f);
    ASSERT_EQ(extract.size(), 1u);
    // Health below 1 proves that the worker had landed a blow before it was killed; otherwise an
    // unchanged value later would prove nothing.
    const float before = barrier->Health();
    EXPECT_LT(before, 1);
    collectors[0]->EnemyHit(StandInEnemy(), 1000, true);
    // At one blow a second, a worker still striking would land about three blows in this time.
    StepSeconds(3);
    EXPECT_EQ(barrier->Health(), before);
    // Each call claims the point it returns. Of the two points one is still held by the dead
    // worker, so the first call gets the other and the second gets null.
    EXPECT_NE(barrier->AssistCollectorToClosestPoint({0, 0, 0}), nullptr);
    EXPECT_EQ(barrier->AssistCollectorToClosestPoint({0, 0, 0}), nullptr) << "one was kept";
}

TEST_F(CollectorWorkTest, CollectorsArrivingAtABrokenBarrierWalkOn) {
    Load(BarrierAcross(2), 1);
    // The strike equals the barrier's 100 hit points, so it is broken before anyone sets out.
    FindBarrier()->MinigunHit(100, {0, 0, 1});
    game->StartGame();
    // The fracture keeps the barrier's trigger for a while; nobody stops at it.
    StepSeconds(2.5f);
    for (Collector* c : collectors)
        EXPECT_EQ(c->CurrentState(), Collector::State::run);
    EXPECT_TRUE(extract.empty());
}

TEST_F(CollectorWorkTest, TheFirstWalkingCollectorFetchesTheGearOthersWalkOn) {
    Load(kGearPickup, 1);
    GearTrigger* trigger = Find("Pickup").GetComponent<GearTrigger>();
    ASSERT_NE(trigger->Gear(), nullptr);
    game->StartGame();
    int fetching = 0;
    // Stops at the first frame in which somebody fetches, or after 4 s. The sum covers both
    // collectors in that frame, so two fetching at once would give 2.
    for (int frame = 0; frame < 60 * 4 && fetching == 0; ++frame) {
        StepFrames(1);
        for (Collector* c : collectors)
            fetching += c->CurrentState() == Collector::State::moveToGear;
    }
    EXPECT_EQ(fetching, 1);
    EXPECT_FALSE(trigger->GetComponent<engine::Collider>()->Enabled()) << "closed to others";
    StepSeconds(3);
    EXPECT_FALSE(trigger->Enabled()) << "the gear was taken";
    EXPECT_EQ(game->LevelGears(), 1);
    EXPECT_EQ(Currency::Gears(), 1);
    // Which of the two gets there first is left open; only the total they carry is fixed.
    int carried = 0;
    for (Collector* c : collectors) {
        EXPECT_EQ(c->CurrentState(), Collector::State::run);
        carried += c->GearsCollected();
    }
    EXPECT_EQ(carried, 1);
}

TEST_F(CollectorWorkTest, AFetcherThatDiesReopensTheTriggerForTheNext) {
    Load(kGearPickup);
    GearTrigger* trigger = Find("Pickup").GetComponent<GearTrigger>();
    game->StartGame();
    for (int frame = 0; frame < 60 * 4; ++frame) {
        StepFrames(1);
        if (collectors[0]->CurrentState() == Collector::State::moveToGear)
            break;
    }
    ASSERT_EQ(collectors[0]->CurrentState(), Collector::State::moveToGear);
    collectors[0]->EnemyHit(StandInEnemy(), 1000, true);
    // Checked without stepping a frame: the death itself must reopen the trigger, or a collector
    // passing right then would miss the gear.
    EXPECT_TRUE(trigger->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(trigger->Gear()->CanPutIntoBackpack());
}

TEST_F(CollectorWorkTest, ADoneTriggerStaysClosedWhenItsFetcherDies) {
    Load(kGearPickup);
    GearTrigger* trigger = Find("Pickup").GetComponent<GearTrigger>();
    auto* collider = trigger->GetComponent<engine::Collider>();
    game->StartGame();
    // Runs until the trigger switches itself off, which marks the gear as taken, for at most 8 s.
    for (int frame = 0; frame < 60 * 8 && trigger->Enabled(); ++frame)
        StepFrames(1);
    ASSERT_FALSE(trigger->Enabled()) << "the fetcher took the gear";
    ASSERT_EQ(collectors[0]->GearsCollected(), 1);
    collectors[0]->EnemyHit(StandInEnemy(), 1000, true);
    // The two frames give a late reopening the chance to show. Unlike a death on the way to the
    // gear, this one must leave the collider closed.
    StepFrames(2);
    EXPECT_FALSE(collider->Enabled()) << "nothing is left to fetch";
}

// A wreck cuts the gear's spot out of the mesh when the fetch begins: the fetcher waits at the
// nearest point and takes the gear once the way opens, or walks on when it never does.
TEST_F(CollectorWorkTest, AFetcherCutOffFromTheGearTakesItOnceTheWayOpensOrWalksOn) {
    // Centred on the pickup and 3 wide, the obstacle covers x from 1.5 to 4.5, so the gear at x =
    // 3 lies well inside the cut. The leading comma joins it to the pickup's text.
    const std::string wreck = R"(, {"name": "Wreck", "position": [3, 0, 5], "components": [
     {"type": "NavMeshObstacle", "fields": {"_shape": 1, "_size": [3, 2, 3], "_carve": true}}]})";
    struct Case {
        const char* what;
        bool opens;
        int gears;
    };
    for (const Case c : {Case{"the wreck stays", false, 0}, Case{"the wreck goes", true, 1}}) {
        Load(kGearPickup + wreck);  // each case in a fresh scene
        GearTrigger* trigger = Find("Pickup").GetComponent<GearTrigger>();
        game->StartGame();
        StepSeconds(4);
        // After 4 s the fetcher is still waiting, so the wreck is removed during the wait and not
        // before the fetch began.
        ASSERT_EQ(collectors[0]->CurrentState(), Collector::State::moveToGear) << c.what;
        if (c.opens)
            Find("Wreck").SetActive(false);
        // Both cases have to finish the raid: a fetcher that waited for ever would hold up the
        // win.
        EXPECT_LE(StepUntilEnd(60 * 30), 60 * 30) << c.what;
        EXPECT_EQ(game->LevelGears(), c.gears) << c.what;
        // The trigger ends up off only where the gear was taken.
        EXPECT_EQ(trigger->Enabled(), !c.opens) << c.what << ": a gear left lies open to others";
    }
}

// A ring of standing agents (soldiers, as they crowd round the leader) keeps the column outside
// a path point's radius: the collectors take it as reached once they come no closer.
TEST_F(CollectorWorkTest, ACollectorHeldOffItsPointTakesItAsReached) {
    std::string ring;
    // The 16 agents stand on a circle of 3.6 around P1, outside its radius of 3. Neighbours are
    // about 1.4 apart and each is 1 wide, so the gaps of 0.4 are too narrow to slip through.
    for (int i = 0; i < 16; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 16;
        ring += R"(, {"name": "Stander", "position": [)" + std::to_string(3.6f * std::cos(angle)) +
                ", 0, " + std::to_string(16 + 3.6f * std::sin(angle)) +
                R"(], "components": [{"type": "NavMeshAgent", "fields": {"_radius": 0.5,
                   "_avoidancePriority": 0}}]})";
    }
    // Each stander's text begins with a comma, so the empty "Crowd" object goes first. P2 makes
    // the blocked point one along the way, which shows that the column goes on to the next.
    Load(R"({"name": "Crowd"})" + ring, 1, R"(, {"name": "P2", "position": [6, 0, 22],
     "components": [{"type": "PathPoint", "fields": {"_randomRadius": 3}}]})");
    game->StartGame();
    EXPECT_LE(StepUntilEnd(60 * 30), 60 * 30);
    EXPECT_EQ(game->GameState(), Game::State::end);
    for (Collector* c : collectors)
        EXPECT_FALSE(c->ActiveRun()) << "finished";
}

TEST_F(CollectorWorkTest, ATriggerWithoutAGearLogsOnceAndStaysInert) {
    // The sphere lies across the path, so the column walks into a working trigger and not past it.
    Load(R"({"name": "Empty", "position": [0, 0, 5], "components": [{"type": "GearTrigger"},
        {"type": "SphereCollider", "fields": {"_isTrigger": true, "_radius": 3}}]})");
    // The single line is already there after loading, before any collector has come near.
    EXPECT_EQ(errorLines.size(), 1u);
    EXPECT_TRUE(LogHas("Gear trigger \"Empty\" has no gear item"));
    game->StartGame();
    StepSeconds(3);
    EXPECT_EQ(collectors[0]->CurrentState(), Collector::State::run);
}

}  // namespace
