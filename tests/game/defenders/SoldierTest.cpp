/*
 * Tests soldiers inside a small raid: where the manager places them, when they follow or take
 * cover, whom they shoot, and how they take hits and die. A test usually calls LoadSquad, which
 * saves the soldier count, loads the scene and runs its first frame, and then StartGame when it
 * needs the raid running. It then forces a situation by moving soldiers or enemies and steps
 * frames until the state or target should have changed.
 */
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/Enemy.h"
#include "tests/game/defenders/DefenderWorld.h"

namespace {

using engine::Vec3;

constexpr float kNear = 1e-3f;

// Far enough from the column that enemies stand still until a test moves them.
const std::string kFarEnemy = R"("_startMoveDistance": 1)";

// The list of angles may be shorter than the count; the test checks as many soldiers as there are
// angles.
struct ArcCase {
    int count;
    std::vector<float> angles;
};

class SoldierArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(SoldierArc, AnglesStepInWholeDegreesFromMinus45) {
    const ArcCase& c = GetParam();
    for (size_t i = 0; i < c.angles.size(); ++i)
        EXPECT_FLOAT_EQ(SoldierManager::ArcAngle(static_cast<int>(i), c.count), c.angles[i]) << i;
}

// The step is 90 / (count - 1) in whole degrees. Four soldiers step by 30 and end at 45; five step
// by 22, not 22.5, so the last stands at 43. With 92 the step is 90 / 91 = 0 and everyone would
// share -45.
INSTANTIATE_TEST_SUITE_P(Counts, SoldierArc,
                         ::testing::Values(ArcCase{1, {0}}, ArcCase{2, {-45, 45}},
                                           ArcCase{4, {-45, -15, 15, 45}},
                                           ArcCase{5, {-45, -23, -1, 21, 43}},
                                           ArcCase{92, {-45, -45, -45}}));

class SoldierTest : public DefenderWorld {
protected:
    // Where soldier i of n stands behind a leader at the origin facing +Z.
    static Vec3 ArcPoint(int index, int count) {
        // Angle 0 gives (0, 0, -4), straight behind the leader. At -45 the point is about (2.83,
        // 0, -2.83), so the first soldier of an arc stands on the +X side.
        const float radians = SoldierManager::ArcAngle(index, count) * 3.14159265f / 180;
        return {-4 * std::sin(radians), 0, -4 * std::cos(radians)};
    }

    // Moves the transform and the agent together, so that the two agree on where the soldier is.
    void Place(Soldier& soldier, Vec3 position) {
        soldier.GetTransform().SetPosition(position);
        if (engine::NavMeshAgent* agent = soldier.Agent())
            agent->Warp(position);
    }
};

TEST_F(SoldierTest, NoSavedSoldiersMeansNone) {
    LoadSquad(0);
    EXPECT_TRUE(manager->Soldiers().empty());
    EXPECT_TRUE(errorLines.empty());
}

TEST_F(SoldierTest, OneSoldierStandsFourBehindTheLeaderAndFiveInAnArc) {
    for (int count : {1, 5}) {
        // Each round loads a new scene, and LoadSquad fetches that scene's manager, so nothing
        // carries over from the first count.
        LoadSquad(count);
        ASSERT_EQ(manager->Soldiers().size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const Vec3 at = SoldierAt(i).GetTransform().Position();
            const Vec3 expected = ArcPoint(i, count);
            EXPECT_NEAR(at.x, expected.x, kNear) << count << " soldiers, #" << i;
            EXPECT_NEAR(at.z, expected.z, kNear) << count << " soldiers, #" << i;
        }
    }
}

TEST_F(SoldierTest, SavedSoldiersBeyondTheArcAreClampedWithOneLine) {
    LoadSquad(INT_MAX);
    // The limit of 91 is the largest count whose step is still a whole degree: 90 / 90 = 1. The
    // store keeps the saved number, as the last check shows.
    EXPECT_EQ(manager->Soldiers().size(), static_cast<size_t>(KeySave::kMostSoldiers));
    EXPECT_EQ(logLines, std::vector<std::string>{"Saved \"aliveSoldiers\" is 2147483647, "
                                                 "outside 0 ... 91: using 91"});
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveSoldiers), INT_MAX);
}

TEST_F(SoldierTest, SoldiersCarryTheirOwnRifleAndAnHpBarAndRegisterAsTargets) {
    LoadSquad(2);
    Soldier& soldier = SoldierAt(0);
    Weapon* rifle = soldier.GetWeapon();
    ASSERT_NE(rifle, nullptr);
    EXPECT_NE(rifle, SoldierAt(1).GetWeapon());
    EXPECT_TRUE(rifle->GetTransform().Parent() != nullptr);
    EXPECT_NE(soldier.GetComponentInChildren<HPBar>(true), nullptr);
    EXPECT_EQ(balance->DamageableEnemies().size(), 3u) << "the leader and two soldiers";
    EXPECT_EQ(balance->AliveCivilians().size(), 1u) << "soldiers are no collectors";
}

TEST_F(SoldierTest, WithoutALeaderOneErrorLineAndNoSoldiers) {
    KeySave::SetInt(KeySave::aliveSoldiers, 3);
    LoadSceneText(R"({"objects": [
        {"name": "Game", "components": [{"type": "Game"}]},
        {"name": "Squad", "components": [{"type": "SoldierManager",
            "fields": {"_soldierPrefab": {"template": "Prefabs/Defenders/Soldier"}}}]}]})");
    StepFrames(1);
    // Read through Instance because the fixture's manager pointer is set by LoadSquad, which this
    // test does not call.
    EXPECT_TRUE(SoldierManager::Instance()->Soldiers().empty());
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_NE(errorLines[0].find("no leader collector"), std::string::npos) << errorLines[0];
}

TEST_F(SoldierTest, FollowsOnlyOnceTheCollectorIsFartherThanFollowDistance) {
    LoadSquad(1);
    Soldier& soldier = SoldierAt(0);
    ASSERT_FLOAT_EQ(soldier.FollowDistance(), 3);
    // The leader is at the origin, so the soldier is exactly 3 away. The comparison is strict: 3
    // still waits, 3.05 follows.
    Place(soldier, {0, 0, -3});
    game->StartGame();
    StepFrames(2);
    EXPECT_EQ(soldier.CurrentState(), Soldier::State::wait) << "exactly 3 away";

    Place(soldier, {0, 0, -3.05f});
    StepFrames(1);
    EXPECT_EQ(soldier.CurrentState(), Soldier::State::follow);
}

TEST_F(SoldierTest, HitsReportTheFractionAndNegativeDamageHealsUpToMaximum) {
    LoadSquad(1, EnemyAt("Enemy", {20, 0, 20}, kFarEnemy));
    Soldier& soldier = SoldierAt(0);
    Enemy& enemy = EnemyNamed("Enemy");
    std::vector<float> reported;
    soldier.OnChangeHealth.Subscribe([&](float health) { reported.push_back(health); });
    // Full health is 100 points, so 30 damage reports 0.7. Healing 50 would give 1.2, which is
    // held at 1.
    soldier.EnemyHit(enemy, 30, false);
    soldier.EnemyHit(enemy, -50, false);
    EXPECT_EQ(reported, (std::vector<float>{0.7f, 1.0f}));
}

TEST_F(SoldierTest, HitsAfterTheRaidsEndAndOnTheDeadChangeNothing) {
    LoadSquad(2, EnemyAt("Enemy", {20, 0, 20}, kFarEnemy));
    Enemy& enemy = EnemyNamed("Enemy");
    Soldier& dying = SoldierAt(0);
    int deaths = 0;
    dying.OnDie.Subscribe([&] { ++deaths; });
    game->StartGame();
    StepFrames(1);
    dying.EnemyHit(enemy, 100, false);
    // One more strike in the same frame and another 1.2 s later cover the body both right after
    // death and while it lies there.
    dying.EnemyHit(enemy, 100, false);
    StepSeconds(1.2f);
    dying.EnemyHit(enemy, 100, false);
    EXPECT_EQ(deaths, 1) << "strikes on a body do not kill it again";
    EXPECT_TRUE(dying.IsDead());
    // The leader and the second soldier remain; the dead one is no longer a target.
    EXPECT_EQ(balance->DamageableEnemies().size(), 2u);

    game->LoseGame();
    Soldier& standing = SoldierAt(1);
    standing.EnemyHit(enemy, 30, false);
    EXPECT_FLOAT_EQ(standing.Health(), 1);

    StepSeconds(6);
    // The list keeps the slot of a removed soldier and its reference reads null, so the indices of
    // the others do not shift.
    EXPECT_EQ(manager->Soldiers()[0].Get(), nullptr) << "removed 6 s after death";
}

TEST_F(SoldierTest, ShootsTheLivingEnemyNearestTheCollectorAndDropsTheDead) {
    // Both too tough to fall to the soldier's own shots.
    const std::string tough = kFarEnemy + R"(, "_hp": 100000)";
    // Measured from the collector at the origin, Near is about 7.2 away and Far about 12.7.
    LoadSquad(1, EnemyAt("Near", {4, 0, 6}, tough) + ",\n" + EnemyAt("Far", {-9, 0, 9}, tough));
    Soldier& soldier = SoldierAt(0);
    game->StartGame();
    StepFrames(1);
    EXPECT_EQ(soldier.TargetEnemy(), &EnemyNamed("Near"));

    // The damage of a million is ten times the enemy's health, so a single hit kills.
    EnemyNamed("Near").BulletHit(1e6f, {0, 0, 1});
    StepFrames(1);
    EXPECT_EQ(soldier.TargetEnemy(), &EnemyNamed("Far")) << "at once, not at the next search";

    // Gives the soldier time to settle into cover, so that the change back to wait below has a
    // known starting state.
    StepSeconds(3);
    ASSERT_EQ(soldier.CurrentState(), Soldier::State::cover);
    EnemyNamed("Far").BulletHit(1e6f, {0, 0, 1});
    StepFrames(1);
    EXPECT_EQ(soldier.TargetEnemy(), nullptr);
    EXPECT_EQ(soldier.CurrentState(), Soldier::State::wait);
    // An unchanged number of rounds over two seconds shows that the rifle stayed silent.
    const int rounds = soldier.GetWeapon()->CurrentRounds();
    StepSeconds(2);
    EXPECT_EQ(soldier.GetWeapon()->CurrentRounds(), rounds) << "no shots at the dead";
}

TEST_F(SoldierTest, ShotsKillEnemiesAndCountForTheSquad) {
    LoadSquad(3, EnemyAt("Enemy", {0, 0, 12}, kFarEnemy));
    int shots = 0;
    // Shots are counted for the first soldier alone, while the kill count below belongs to the
    // whole squad.
    SoldierAt(0).OnShoot.Subscribe([&] { ++shots; });
    game->StartGame();
    StepSeconds(6);
    EXPECT_GT(shots, 0);
    EXPECT_TRUE(EnemyNamed("Enemy").IsDead());
    EXPECT_EQ(manager->Kills(), 1);
}

TEST_F(SoldierTest, ATurnThatComesOutAsNoDirectionKeepsTheFacing) {
    // Eleven units straight behind: facing + (behind - facing) * (1/60 * 5) is the zero vector.
    LoadSquad(1, EnemyAt("Behind", {0, 0, -15}, kFarEnemy));
    // The soldier stands at z = -4 and the enemy at -15, so the offset is -11 and the turn works
    // out as 1 + (-11 - 1) / 12 = 0. Normalising that would divide by zero, hence the check for
    // NaN.
    Soldier& soldier = SoldierAt(0);
    game->StartGame();
    StepFrames(1);
    ASSERT_EQ(soldier.TargetEnemy(), &EnemyNamed("Behind"));
    const Vec3 forward = soldier.GetTransform().Forward();
    EXPECT_FALSE(std::isnan(forward.x));
    EXPECT_NEAR(forward.z, 1, kNear);
}

// Taking cover runs the enemy search in that frame: the enemy nearest the collector then is the
// target at once, not at the end of the search timer (0.8 to 1.2 s).
TEST_F(SoldierTest, TakingCoverSearchesForTheNearestEnemyAtOnce) {
    const std::string tough = kFarEnemy + R"(, "_hp": 100000)";
    LoadSquad(1,
              EnemyAt("First", {20, 0, 20}, tough) + ",\n" + EnemyAt("Late", {-25, 0, 25}, tough));
    Soldier& soldier = SoldierAt(0);
    // Six units from the collector is beyond the follow distance of 3, which keeps the soldier out
    // of cover for now.
    Place(soldier, {0, 0, -6});
    game->StartGame();
    StepFrames(1);
    ASSERT_EQ(soldier.CurrentState(), Soldier::State::follow);
    ASSERT_EQ(soldier.TargetEnemy(), &EnemyNamed("First")) << "the nearer of the two";

    // Late is now about 2.8 from the collector and First about 28.3, yet the target must not
    // change until a search runs.
    Find("Late").GetComponent<engine::NavMeshAgent>()->Warp({2, 0, 2});
    StepFrames(1);
    EXPECT_EQ(soldier.TargetEnemy(), &EnemyNamed("First")) << "the search timer runs";
    // Two units is within the follow distance, so the soldier takes cover in the next frame, long
    // before the timer would be due.
    Place(soldier, {0, 0, -2});
    StepFrames(1);
    ASSERT_EQ(soldier.CurrentState(), Soldier::State::cover);
    EXPECT_EQ(soldier.TargetEnemy(), &EnemyNamed("Late"));
}

TEST_F(SoldierTest, WhenItsCollectorDiesItTakesTheNearestLivingOneAndItsSpeed) {
    // Saved before the scene loads; this collector joins the leader, so there are two and one is
    // left to take over.
    KeySave::SetInt(KeySave::aliveCollectors, 1);
    LoadSquad(1, EnemyAt("Enemy", {20, 0, 20}, kFarEnemy));
    Soldier& soldier = SoldierAt(0);
    game->StartGame();
    StepFrames(1);
    Collector* followed = soldier.TargetCivil();
    ASSERT_NE(followed, nullptr);
    std::vector<Collector*> alive = balance->AliveCivilians();
    Collector* other = alive[0] == followed ? alive[1] : alive[0];
    // An unusual speed, so that a match below can only come from the soldier copying it.
    other->Agent()->SetSpeed(6.5f);

    // No frame is stepped after this hit, so the soldier has to change collector and speed within
    // the call itself.
    followed->EnemyHit(EnemyNamed("Enemy"), 1000, false);
    EXPECT_EQ(soldier.TargetCivil(), other);
    EXPECT_FLOAT_EQ(soldier.Agent()->Speed(), 6.5f);
}

}  // namespace
