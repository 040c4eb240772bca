/*
 * Drives collectors through a small scene built from JSON text and checks their health, carried
 * gears, death and walk to the finish. LoadRaid stores how many extra collectors to build, loads
 * the scene, then ties the fixture's lists to the leader and the game, so a test only has to
 * strike or step time and compare what was recorded. The store must be written before the load,
 * because the manager's collectors already exist when the load returns. Walking needs StartGame
 * first, while strikes already count before it.
 */
#include "game/civilians/Collector.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/civilians/CollectorManager.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/KeySave.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// Ground, a three-point path whose finish has radius 3, and a leader turned to face +X at
// (0, 0, -4) with the manager's template for the others.
constexpr const char* kSmallRaid = R"({"objects": [
  {"name": "Game", "components": [{"type": "Game"}]},
  {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "NavMeshSource", "fields": {"_size": [30, 1, 40]}}]},
  {"name": "Path", "components": [{"type": "CiviliansPath"}], "children": [
    {"name": "P1", "position": [0, 0, 4], "components": [{"type": "PathPoint"}]},
    {"name": "P2", "position": [5, 0, 8], "components": [{"type": "PathPoint"}]},
    {"name": "P3", "position": [0, 0, 13],
     "components": [{"type": "PathPoint", "fields": {"_randomRadius": 3}}]}]},
  {"name": "Collectors", "position": [0, 0, -4],
   "components": [{"type": "CollectorManager",
                   "fields": {"_collectorPrefab": {"template": "Prefabs/Collector"}}}],
   "children": [{"template": "Prefabs/Collector", "name": "Leader", "rotation": [0, 90, 0]}]}]})";

// Repeats the position of P3 in kSmallRaid, so the two must be changed together.
constexpr engine::Vec3 kFinish{0, 0, 13};

class CollectorTest : public RaidWorld {
protected:
    // The extra count excludes the leader, which the scene text places itself. A second call
    // replaces the scene and all four pointers, but the recorded lists carry on from the first.
    void LoadRaid(int savedExtraCollectors) {
        KeySave::SetInt(KeySave::aliveCollectors, savedExtraCollectors);
        LoadSceneText(kSmallRaid);
        game = Game::Instance();
        balance = GameBalance::Instance();
        manager = CollectorManager::Instance();
        leader = Find("Collectors/Leader").GetComponent<Collector>();
        // Subscribing before the first frame means that no later change is missed. The callbacks
        // write into the fixture, so it has to outlive the scene's events.
        leader->OnChangeHealth.Subscribe([this](float health) { healths.push_back(health); });
        balance->OnCivilDamaged.Subscribe([this](Enemy&) { ++civilDamaged; });
        // Both outcomes go into one list, to which tests may add their own entries, so a single
        // comparison checks the order as well as the content.
        game->OnWinGame.Subscribe([this] { events.push_back("won"); });
        game->OnLoseGame.Subscribe([this] { events.push_back("lost"); });
        // The first frame: collectors register and listen for the start.
        StepFrames(1);
    }

    // Drop gears are found by clone name among the scene's root objects. Inactive ones are
    // skipped, so a gear handed back to the pool no longer shows up.
    std::vector<engine::GameObject*> ActiveDropGears() {
        std::vector<engine::GameObject*> gears;
        for (const auto& root : runtime.ActiveScene().Roots()) {
            if (root->Name() == "Drop Gear(Clone)" && root->ActiveSelf())
                gears.push_back(root.get());
        }
        return gears;
    }

    // The result is dereferenced unchecked, so the collector must have an animator on itself or
    // below it.
    static engine::Animator& AnimatorOf(const Collector& collector) {
        return *collector.GetComponentInChildren<engine::Animator>();
    }

    Game* game = nullptr;
    GameBalance* balance = nullptr;
    CollectorManager* manager = nullptr;
    Collector* leader = nullptr;
    // Health arrives as a fraction of full: a strike of 30 on an unhurt leader records 0.7.
    std::vector<float> healths;
    std::vector<std::string> events;
    int civilDamaged = 0;
};

TEST_F(CollectorTest, NoSavedCollectorsLeavesTheLeaderAlone) {
    LoadRaid(0);
    EXPECT_EQ(manager->AliveCollectors(), std::vector<Collector*>{leader});
    // This second register depends on the frame that LoadRaid steps, in which collectors register
    // themselves.
    EXPECT_EQ(balance->AliveCivilians(), std::vector<Collector*>{leader});
}

// Loads by hand instead of through LoadRaid, because the places must be read before any frame has
// run.
TEST_F(CollectorTest, SavedCollectorsStandOnACircleAroundTheLeaderTheFirstBehindIt) {
    KeySave::SetInt(KeySave::aliveCollectors, 4);
    LoadSceneText(kSmallRaid);
    auto collectors = CollectorManager::Instance()->AliveCollectors();
    ASSERT_EQ(collectors.size(), 5u);
    const engine::Transform& lead = collectors[0]->GetTransform();
    EXPECT_EQ(collectors[0]->GetGameObject().Name(), "Leader");
    // The leader faces +X: behind it is -X, and each next one a quarter turn on.
    const std::vector<engine::Vec3> expected = {{-2, 0, -4}, {0, 0, -2}, {2, 0, -4}, {0, 0, -6}};
    // Index 0 is the leader, so the extra collectors start at i + 1. With four of them the step is
    // 360 / 4 = 90 degrees, and the first stands 2 units behind the leader, at x = 0 - 2 = -2.
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Transform& t = collectors[i + 1]->GetTransform();
        EXPECT_NEAR(t.Position().x, expected[i].x, 1e-4f);
        EXPECT_NEAR(t.Position().z, expected[i].z, 1e-4f);
        EXPECT_NEAR(engine::math::Distance(t.Position(), lead.Position()), 2, 1e-4f);
        // They hang under the manager and not under the leader, so the leader's own walking and
        // turning does not drag them along.
        EXPECT_EQ(t.Parent(), &CollectorManager::Instance()->GetTransform());
        EXPECT_NEAR(engine::math::Distance(t.Forward(), lead.Forward()), 0, 1e-4f);
    }
    StepFrames(1);
    EXPECT_EQ(GameBalance::Instance()->AliveCivilians().size(), 5u);
}

// An edited or damaged store cannot make the raid build more than its circle holds.
TEST_F(CollectorTest, SavedCollectorsBeyondTheCircleAreClampedWithOneLine) {
    struct Case {
        int saved;
        // Counts the leader too, so the upper case gives 1 + 15 = 16 and the lower one 1 + 0 = 1.
        size_t built;
        const char* line;
    };
    for (Case c : {Case{100000, 1 + KeySave::kMostCollectors,
                        "Saved \"aliveCollectors\" is 100000, outside 0 ... 15: using 15"},
                   Case{-3, 1, "Saved \"aliveCollectors\" is -3, outside 0 ... 15: using 0"}}) {
        // Both cases share one fixture, so the first case's line has to go before the second is
        // compared.
        logLines.clear();
        LoadRaid(c.saved);
        EXPECT_EQ(manager->AliveCollectors().size(), c.built) << c.saved;
        EXPECT_EQ(logLines, std::vector<std::string>{c.line});
        // The limit applies to the value as it is used and is not written back.
        EXPECT_EQ(KeySave::GetInt(KeySave::aliveCollectors), c.saved) << "the store keeps it";
    }
}

TEST_F(CollectorTest, HitsLowerHealthAndOnlySurvivedMeleeStrikesNotify) {
    LoadRaid(0);
    Enemy& enemy = StandInEnemy();
    leader->EnemyHit(enemy, 30, false);
    leader->EnemyHit(enemy, 30, true);
    // A negative strike still reports a health value, but the value stays at 0.4 instead of rising
    // to 0.9.
    leader->EnemyHit(enemy, -50, false);  // heals nothing
    EXPECT_EQ(civilDamaged, 2);
    leader->EnemyHit(enemy, 1000, false);  // kills: no notification
    EXPECT_EQ(civilDamaged, 2);
    // One entry for each of the four strikes. The last would take 0.4 down to -9.6 and is held at
    // 0.
    ASSERT_EQ(healths.size(), 4u);
    EXPECT_FLOAT_EQ(healths[0], 0.7f);
    EXPECT_FLOAT_EQ(healths[1], 0.4f);
    EXPECT_FLOAT_EQ(healths[2], 0.4f);
    EXPECT_FLOAT_EQ(healths[3], 0);
    EXPECT_EQ(leader->CurrentState(), Collector::State::death);

    // A dead collector stays a target for a while; later strikes change nothing.
    leader->EnemyHit(enemy, 10, false);
    EXPECT_EQ(healths.size(), 4u);
    EXPECT_EQ(civilDamaged, 2);
}

TEST_F(CollectorTest, EachHitDropsOneCarriedGearUntilNoneIsLeft) {
    LoadRaid(0);
    // The level count is set to match the three carried gears. Each drop takes one from both, and
    // the fourth and fifth hits find nothing to take, so both stop at 0 rather than -2.
    leader->AddGearCollected(3);
    game->SetLevelGears(3);
    // The raid has not started, so the leader stands still and this one reading serves for the
    // heights and distances below. Five hits of 1 leave it alive.
    const engine::Vec3 at = leader->GetTransform().Position();
    for (int hit = 0; hit < 5; ++hit)
        leader->EnemyHit(StandInEnemy(), 1, false);
    EXPECT_EQ(leader->GearsCollected(), 0);
    EXPECT_EQ(game->LevelGears(), 0);
    auto gears = ActiveDropGears();
    ASSERT_EQ(gears.size(), 3u);
    for (auto* gear : gears)
        EXPECT_NEAR(gear->GetTransform().Position().y, at.y + 1, 1e-4f);

    StepSeconds(0.7f);  // every jump (0.3 to 0.6 s) has landed
    ASSERT_EQ(ActiveDropGears().size(), 3u);
    for (auto* gear : gears) {
        const engine::Vec3 p = gear->GetTransform().Position();
        EXPECT_NEAR(p.y, at.y, 1e-4f);
        // Only the horizontal distance is limited, to 2 units, with a small allowance for
        // rounding.
        EXPECT_LE(std::hypot(p.x - at.x, p.z - at.z), 2 + 1e-4f);
    }
    // The slowest gear lands by 0.6 s and leaves by 3.6 s, while 0.7 + 3 = 3.7 s have passed here.
    StepSeconds(3);  // handed back to the pool 3 s after landing
    EXPECT_TRUE(ActiveDropGears().empty());
}

TEST_F(CollectorTest, AfterTheRaidEndsHitsChangeNothing) {
    LoadRaid(1);
    game->StartGame();
    game->LoseGame();
    // A carried gear and a strike of 500 would normally give a drop and a death, so the unchanged
    // values below show that the whole strike was ignored.
    leader->AddGearCollected(1);
    leader->EnemyHit(StandInEnemy(), 500, false);
    EXPECT_TRUE(healths.empty());
    EXPECT_EQ(civilDamaged, 0);
    EXPECT_FLOAT_EQ(leader->Health(), 1);
    EXPECT_EQ(leader->GearsCollected(), 1);
}

TEST_F(CollectorTest, DeathLeavesTheRegistersBeforeListenersHearAndTheBodySinksThenGoes) {
    LoadRaid(0);
    game->StartGame();
    // The checks run inside the callback because the order is what matters: a listener must
    // already see the dead collector gone from each register.
    leader->OnDie.Subscribe([this] {
        events.push_back("die");
        EXPECT_TRUE(balance->AliveCivilians().empty());
        EXPECT_TRUE(balance->DamageableEnemies().empty());
        EXPECT_TRUE(manager->AliveCollectors().empty());
    });
    StepSeconds(0.5f);
    EXPECT_TRUE(AnimatorOf(*leader).GetCurrentStateInfo(0).IsName("run"));
    const float standingY = leader->GetTransform().Position().y;

    leader->EnemyHit(StandInEnemy(), 100, false);
    // The leader was the last one alive, so its removal ends the raid before its own death is
    // announced.
    EXPECT_EQ(events, (std::vector<std::string>{"lost", "die"}));
    EXPECT_FALSE(leader->Enabled());
    EXPECT_FALSE(leader->Agent()->Enabled());
    EXPECT_FALSE(leader->GetComponent<engine::NavMeshObstacle>()->Enabled());

    StepSeconds(0.5f);
    const std::string state = AnimatorOf(*leader).GetCurrentStateInfo(0).name;
    EXPECT_TRUE(state == "death 1" || state == "death 2") << state;
    // This makes 0.5 + 2.4 = 2.9 s since death, and the body has not begun to sink.
    StepSeconds(2.4f);
    EXPECT_NEAR(leader->GetTransform().Position().y, standingY, 1e-4f);

    // The raw pointer cannot tell when the body is destroyed; the Ref turns false then, so it is
    // tested before leader is used again.
    engine::Ref<Collector> body = leader;
    StepSeconds(2.9f);  // 5.8 s after death: nearly sunk
    ASSERT_TRUE(body);
    EXPECT_LT(leader->GetTransform().Position().y, standingY - 0.8f);
    // At 2.9 + 2.9 + 0.3 = 6.1 s after death the object itself is gone.
    StepSeconds(0.3f);
    EXPECT_FALSE(body);
}

TEST_F(CollectorTest, TheColumnWalksThePathAndWinsAtTheFinish) {
    LoadRaid(2);
    game->StartGame();
    const int frames = StepUntilEnd(1800);
    EXPECT_LE(frames, 1800);
    EXPECT_EQ(events, std::vector<std::string>{"won"});
    auto collectors = manager->AliveCollectors();
    ASSERT_EQ(collectors.size(), 3u);
    for (Collector* collector : collectors) {
        EXPECT_FALSE(collector->ActiveRun());
        // Run points count from zero, so 2 is the last of the three.
        EXPECT_EQ(collector->CurrentRunPoint(), 2);
        EXPECT_LT(engine::math::Distance(collector->GetTransform().Position(), kFinish), 3);
        EXPECT_EQ(collector->Agent()->AvoidancePriority(),
                  engine::NavMeshAgent::kMaxAvoidancePriority);
    }
    // The animator gets a second to blend from running to standing.
    StepSeconds(1);
    for (Collector* collector : collectors)
        EXPECT_TRUE(AnimatorOf(*collector).GetCurrentStateInfo(0).IsName("idle"));
}

TEST_F(CollectorTest, ACollectorThatFinishedStillCountsWhenTheRestDie) {
    LoadRaid(1);
    Collector* other = manager->AliveCollectors()[1];
    game->StartGame();
    // Hold the other one back until the leader has arrived.
    other->Agent()->SetIsStopped(true);
    // The frame limit keeps a leader that never arrives from hanging the test; the assertion after
    // the loop tells the two ways out apart.
    for (int frame = 0; frame < 1800 && leader->ActiveRun(); ++frame)
        StepFrames(1);
    ASSERT_FALSE(leader->ActiveRun());
    // One arrival does not end the raid while another collector is still on its way.
    EXPECT_EQ(game->GameState(), Game::State::game);
    // Nobody is left walking after this death, and the finished leader turns what would be a loss
    // into a win.
    other->EnemyHit(StandInEnemy(), 100, false);
    EXPECT_EQ(events, std::vector<std::string>{"won"});
}

}  // namespace
