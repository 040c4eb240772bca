/*
 * Follows an enemy through a raid: how the different hits lower its hit points, what its death
 * sets off, when it starts to walk and how often it strikes. Most tests build it with BareEnemy,
 * which has no agent, so it stays where it is put and distances are exact. Watch subscribes to its
 * events and gathers health fractions, strike times and deaths in the fixture, so it has to be
 * called before the hits a test wants to see. The hits are mostly direct calls, with time stepped
 * between them where timing matters.
 */
#include "game/enemies/Enemy.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Currency.h"
#include "game/world/Explosion.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace {

// An enemy without a model: its body collider on a kinematic root and one bone, so a death
// pushes that bone by exactly the death force. No agent, so it stands where it is put.
std::string BareEnemy(const std::string& name, engine::Vec3 position,
                      const std::string& enemyFields = "", bool coin = true) {
    std::string fields = coin ? R"("_moneyPrefab": {"template": "Prefabs/Items/Coin"})" : "";
    // A comma goes in only when a coin field stands before the extra ones, as a leading comma
    // would break the JSON. With no coin and no extra fields the list stays empty, which is still
    // valid.
    if (!enemyFields.empty())
        fields += (fields.empty() ? "" : ", ") + enemyFields;
    // The bone hangs 5 above the root, clear of the body collider, and has no gravity, so its
    // velocity after a death comes from the push.
    return R"({"name": ")" + name + R"(", "position": )" + EnemyWorld::Vec(position) +
           R"(, "components": [
      {"type": "Enemy", "fields": {)" +
           fields + R"(}},
      {"type": "Rigidbody", "fields": {"_isKinematic": true, "_useGravity": false}},
      {"type": "CapsuleCollider", "fields": {"_center": [0, 0.9, 0], "_height": 1.8}},
      {"type": "Ragdoll"}],
     "children": [
      {"name": "Bone", "position": [0, 5, 0], "components": [
        {"type": "Rigidbody", "fields": {"_useGravity": false}},
        {"type": "BoxCollider", "fields": {"_size": [0.3, 0.3, 0.3]}}]},
      {"template": "Prefabs/UI/HP Bar"}]})";
}

class EnemyTest : public EnemyWorld {
protected:
    // Everything goes into the fixture's shared lists without the enemy's name, so a test should
    // watch one enemy at a time.
    void Watch(Enemy& enemy) {
        enemy.OnChangeHealth.Subscribe([this](float h) { healths.push_back(h); });
        enemy.OnDie.Subscribe([this] { ++deaths; });
        enemy.OnAttack.Subscribe([this] { strikeTimes.push_back(engine::Time::Seconds()); });
    }

    // A coin that has been collected goes back to its pool and turns inactive, so just the active
    // ones count.
    int ActiveCoins() {
        int coins = 0;
        for (const auto& root : runtime.ActiveScene().Roots())
            coins += root->Name() == "Coin(Clone)" && root->ActiveSelf();
        return coins;
    }

    engine::Rigidbody& BoneOf(const std::string& enemy) {
        return *Find(enemy + "/Bone").GetComponent<engine::Rigidbody>();
    }

    std::vector<float> healths;
    std::vector<double> strikeTimes;
    int deaths = 0;
};

TEST_F(EnemyTest, AOneHitPointEnemyShowsNoBarAndDiesOfOneBullet) {
    // One sets no _hp and so has the default of a single hit point, while Four gets 4.
    LoadRaid(BareEnemy("One", {0, 0, 10}) + "," + BareEnemy("Four", {4, 0, 10}, R"("_hp": 4)"));
    EXPECT_FALSE(Find("One/HP Bar").ActiveSelf());
    Enemy& one = EnemyNamed("One");
    Watch(one);
    one.BulletHit(1, {0, 0, 1});
    EXPECT_TRUE(one.IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(healths, std::vector<float>{0});

    // The bar of a sturdier enemy is there, waiting for the first hit.
    Enemy& four = EnemyNamed("Four");
    four.BulletHit(1, {0, 0, 1});
    EXPECT_TRUE(Find("Four/HP Bar").ActiveSelf());
}

// A blast hits an enemy once, through its body collider (its bone inside the sphere is no second
// hit), and pushes other loose bodies away from its centre; an enemy outside the radius is
// untouched.
TEST_F(EnemyTest, ABlastHurtsTheEnemiesInItsRadiusAndPushesLooseBodies) {
    LoadRaid(BareEnemy("Near", {0, 0, 10}, R"("_hp": 30)") + "," +
             BareEnemy("Far", {0, 0, 20}, R"("_hp": 30)") + R"(,
      {"name": "Crate", "position": [3, 2, 10], "components": [
        {"type": "Rigidbody", "fields": {"_useGravity": false}},
        {"type": "BoxCollider", "fields": {"_size": [0.5, 0.5, 0.5]}}]})");
    Enemy& near = EnemyNamed("Near");
    Watch(near);
    // The blast is centred at (0, 2, 10) with radius 4. Near's bone, at height 5, is 3 away and so
    // inside as well; Far stands about 10 away.
    Explosion::Cast({0, 2, 10}, 4, 20);
    EXPECT_TRUE(healths.empty()) << "the blast resolves on a later frame";
    StepFrames(2);
    ASSERT_EQ(healths.size(), 1u);
    // 20 of 30 hit points leave a third. Had the bone counted as a second hit, the damage of 40
    // would have killed the enemy here.
    EXPECT_NEAR(near.Health(), 1 - 20.0f / 30, 1e-5f);
    EXPECT_FLOAT_EQ(EnemyNamed("Far").Health(), 1);
    const engine::Vec3 crate = Find("Crate").GetComponent<engine::Rigidbody>()->Velocity();
    // The crate is level with the centre and 3 to its side, so the push runs along +X.
    EXPECT_NEAR(crate.x, Explosion::kPushImpulse, 0.5f);

    // Ten hit points are left, so the same blast now kills.
    Explosion::Cast({0, 2, 10}, 4, 20);
    StepFrames(2);
    EXPECT_TRUE(near.IsDead());
    EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyTest, DamageIsClampedToWhatIsLeftAndNeverHeals) {
    LoadRaid(BareEnemy("E", {0, 0, 10}, R"("_hp": 4)"));
    Enemy& enemy = EnemyNamed("E");
    Watch(enemy);
    // Damage of -3 counts as 0 but is still reported, which gives the leading 1. The next two hits
    // leave 3 and 2 of the 4 hit points, so 0.75 and 0.5.
    enemy.BulletHit(-3, {0, 0, 1});
    enemy.ExplosionHit(1, {0, 0, 0});
    enemy.CivilHit(1, {0, 0, 1});
    EXPECT_EQ(healths, (std::vector<float>{1, 0.75f, 0.5f}));
    EXPECT_FALSE(enemy.IsDead());
    // The 100 is cut to the 2 hit points left, so the enemy ends at exactly 0 and not below.
    enemy.BulletHit(100, {0, 0, 1});
    EXPECT_EQ(enemy.CurrentHp(), 0);
    EXPECT_EQ(healths.back(), 0);
    EXPECT_EQ(deaths, 1);
}

// The death force reaches the first bone as an acceleration of force x 10 for one step.
struct DeathPush {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    int kind;  // 0 bullet, 1 explosion, 2 civil hit
    engine::Vec3 expectedDirection;
    float expectedForce;
};

class EnemyDeathPush : public EnemyTest, public ::testing::WithParamInterface<DeathPush> {};

TEST_P(EnemyDeathPush, PushesTheFirstBoneAlongTheHit) {
    const DeathPush& c = GetParam();
    LoadRaid(BareEnemy("E", {0, 0, 10}));
    Enemy& enemy = EnemyNamed("E");
    switch (c.kind) {
        case 0:
            enemy.BulletHit(1, {1, 0, 0});
            break;
        case 1:
            enemy.ExplosionHit(1, {0, 0, 13});  // 3 units ahead of the enemy
            break;
        default:
            enemy.CivilHit(1, {0, 0, 1});
            break;
    }
    // A fixed step is 0.02 s and a frame 1/60 s, so one frame could pass without a physics step;
    // two cannot.
    StepFrames(2);
    const engine::Vec3 v = BoneOf("E").Velocity();
    // A bullet's force of 2000 gives 2000 x 10 x 0.02 = 400 units a second, and a civil hit's 500
    // gives 100.
    const float expectedSpeed = c.expectedForce * 10 * engine::Time::FixedDeltaTime();
    EXPECT_NEAR(engine::math::Magnitude(v), expectedSpeed, expectedSpeed * 0.02f);
    EXPECT_NEAR(engine::math::Distance(engine::math::Normalized(v), c.expectedDirection), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Hits, EnemyDeathPush,
                         ::testing::Values(DeathPush{"Bullet", 0, {1, 0, 0}, 2000},
                                           DeathPush{"Explosion", 1, {0, 0, -1}, 2000},
                                           DeathPush{"Civil", 2, {0, 0, 1}, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, DeadIsFinalAndEveryLaterHitIsIgnored) {
    LoadRaid(BareEnemy("E", {0, 0, 10}, R"("_hp": 2)"));
    Enemy& enemy = EnemyNamed("E");
    Watch(enemy);
    game->StartGame();
    StepSeconds(0.3f);
    enemy.BulletHit(2, {0, 0, 1});
    ASSERT_TRUE(enemy.IsDead());
    EXPECT_TRUE(balance->AliveEnemies().empty());
    EXPECT_EQ(ActiveCoins(), 1);
    EXPECT_FALSE(enemy.Enabled());

    enemy.BulletHit(1, {0, 0, 1});
    enemy.ExplosionHit(1, {0, 0, 0});
    enemy.CivilHit(1, {0, 0, 1});
    // Longer than the 0.2 s that must lie between two mace hits, so it is the death and not that
    // gap which has the next one ignored.
    StepSeconds(0.3f);
    enemy.MaceHit({0, 1, 10}, {0, 0, 50});
    EXPECT_EQ(deaths, 1);
    // Just the fatal hit was reported; the four later ones add no entry.
    EXPECT_EQ(healths.size(), 1u);
    EXPECT_EQ(enemy.CurrentHp(), 0);
    EXPECT_EQ(ActiveCoins(), 1);
    enemy.StartMoving();
    EXPECT_FALSE(enemy.Moving());
}

TEST_F(EnemyTest, MaceHitsCloserThanAFifthOfASecondCountOnce) {
    LoadRaid(BareEnemy("E", {0, 0, 10}, R"("_hp": 5)"));
    Enemy& enemy = EnemyNamed("E");
    // Puts the first mace hit more than 0.2 s after the clock's start, so that the gap between
    // hits cannot swallow it.
    StepSeconds(0.3f);
    enemy.MaceHit({0, 1, 10}, {0, 0, 10});
    StepSeconds(0.1f);
    enemy.MaceHit({0, 1, 10}, {0, 0, 10});
    EXPECT_EQ(enemy.CurrentHp(), 4);
    StepSeconds(0.11f);  // 0.2 s after the counted hit
    // The ignored hit must not restart the gap: this one comes 0.21 s after the counted hit but
    // 0.11 s after the ignored one.
    enemy.MaceHit({0, 1, 10}, {0, 0, 10});
    EXPECT_EQ(enemy.CurrentHp(), 3);
}

TEST_F(EnemyTest, AMaceHitOnHalfAHitPointKillsWithANegativeHealth) {
    LoadRaid(BareEnemy("E", {0, 0, 10}, R"("_hp": 5)"));
    Enemy& enemy = EnemyNamed("E");
    Watch(enemy);
    StepSeconds(0.3f);
    enemy.BulletHit(4.5f, {0, 0, 1});
    // The bullet left 5 - 4.5 = 0.5. A mace hit takes a whole point and, unlike a bullet, is not
    // cut to what is left: 0.5 - 1 = -0.5, reported as -0.5 / 5 = -0.1. A listener must therefore
    // cope with a fraction below 0.
    enemy.MaceHit({0, 1, 10}, {0, 0, 10});
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(healths.back(), -0.1f);
}

// A target exactly at the start distance does not start the enemy; a hair closer does.
TEST_F(EnemyTest, ADistanceEnemyStartsOnlyForATargetStrictlyCloser) {
    LoadRaid(BareEnemy("At", {0, 0, 6}, R"("_startMoveDistance": 6)") + "," +
             BareEnemy("Inside", {0, 0, -6}, R"("_startMoveDistance": 6.001)"));
    game->StartGame();
    // Both enemies stand 6 from the leader at the origin, on opposite sides, so the start distance
    // is all that tells them apart. The first search has to come within this one frame.
    StepFrames(1);
    EXPECT_FALSE(EnemyNamed("At").Moving());
    EXPECT_EQ(EnemyNamed("At").TargetObject(), nullptr);
    EXPECT_TRUE(EnemyNamed("Inside").Moving());
    EXPECT_EQ(EnemyNamed("Inside").TargetObject(), &leaderCollector->GetTransform());
}

TEST_F(EnemyTest, ATargetExactlyAtReachIsNotStruck) {
    LoadRaid(BareEnemy("At", {0, 0, 1.5f}, R"("_attackDistance": 1.5)") + "," +
             BareEnemy("Inside", {0, 0, -1.5f}, R"("_attackDistance": 1.5001)"));
    int atStrikes = 0;
    EnemyNamed("At").OnAttack.Subscribe([&] { ++atStrikes; });
    // At has its own counter, so strikeTimes holds the strikes of Inside alone.
    Watch(EnemyNamed("Inside"));
    game->StartGame();
    StepSeconds(2);
    EXPECT_EQ(atStrikes, 0);
    EXPECT_EQ(strikeTimes.size(), 2u) << "first strike at once, the next a cooldown later";
    EXPECT_EQ(EnemyNamed("Inside").CurrentState(), Enemy::State::attack);
    EXPECT_LT(leaderCollector->Health(), 1);
}

TEST_F(EnemyTest, ATargetSteppingInAndOutOfReachIsStruckAtMostOncePerCooldown) {
    LoadRaid(BareEnemy("E", {0, 0, 1.2f}, R"("_attackDistance": 1.5, "_attackCooldown": 1)"));
    Enemy& enemy = EnemyNamed("E");
    Watch(enemy);
    game->StartGame();
    engine::NavMeshAgent& agent = *leaderCollector->Agent();
    for (int step = 0; step < 40; ++step) {
        // The leader jumps between 1.2 and 2.2 units from the enemy, so in and out of the reach of
        // 1.5. An enemy that struck at each return into reach would strike every 0.2 s instead of
        // once a second.
        agent.Warp({0, 0, step % 2 == 0 ? 0.0f : -1.0f});
        StepSeconds(0.1f);
    }
    // With fewer than three strikes the loop below would have too few gaps to compare, or none.
    ASSERT_GE(strikeTimes.size(), 3u);
    for (size_t i = 1; i < strikeTimes.size(); ++i)
        EXPECT_GE(strikeTimes[i] - strikeTimes[i - 1], 1 - 1e-4) << i;
}

TEST_F(EnemyTest, TheCoinJumpsOffAndFliesToTheNearestCollector) {
    LoadRaid(BareEnemy("E", {0, 0, 10}));
    Enemy& enemy = EnemyNamed("E");
    game->StartGame();
    // The wallet need not be empty at the start, so the gain is measured from this amount.
    const int money = Currency::Money();
    enemy.BulletHit(1, {0, 0, 1});
    ASSERT_EQ(ActiveCoins(), 1);
    engine::GameObject* coin = nullptr;
    for (const auto& root : runtime.ActiveScene().Roots()) {
        if (root->Name() == "Coin(Clone)")
            coin = root.get();
    }
    ASSERT_NE(coin, nullptr);
    EXPECT_NEAR(coin->GetTransform().Position().y, 1, 1e-4f);
    EXPECT_NEAR(coin->GetTransform().LocalScale().x, 1.5f, 1e-4f);
    engine::Vec3 landed{0};
    // The place is taken down at the event itself, because the coin flies on to the collector
    // afterwards.
    coin->GetComponent<MoneyCollectableItem>()->OnBackpackPut.Subscribe(
        [&] { landed = coin->GetTransform().Position(); });
    // The jump ends between 0.45 s and 0.55 s after the death. The money counts from the landing
    // on, while the coin needs up to 0.5 s more to reach the collector.
    StepSeconds(0.45f);
    EXPECT_EQ(game->LevelMoney(), 0) << "still jumping";
    StepSeconds(0.1f);
    EXPECT_NEAR(landed.y, 0, 1e-4f);
    // The distance over the ground from the enemy at (0, 0, 10) to the landing place; the coin
    // comes down at most 2 units away.
    EXPECT_LE(std::hypot(landed.x, landed.z - 10), 2 + 1e-3f);
    // The raid counts what the coin is worth, like the wallet.
    const int worth = coin->GetComponent<MoneyCollectableItem>()->CountInItem();
    EXPECT_GT(worth, 1);
    EXPECT_EQ(game->LevelMoney(), worth);
    EXPECT_EQ(Currency::Money(), money + worth);
    StepSeconds(0.5f);
    EXPECT_EQ(ActiveCoins(), 0) << "landed in the collector and back in the pool";
}

TEST_F(EnemyTest, ACoinLandingWithNoCollectorAliveStaysAndCountsNothing) {
    LoadRaid(BareEnemy("E", {0, 0, 10}));
    game->StartGame();
    // With the leader dead no collector is left to fly to, so the coin has to stay active where it
    // landed.
    leaderCollector->EnemyHit(EnemyNamed("E"), 1000, false);
    EnemyNamed("E").BulletHit(1, {0, 0, 1});
    StepSeconds(1);
    EXPECT_EQ(game->LevelMoney(), 0);
    EXPECT_EQ(ActiveCoins(), 1);
}

TEST_F(EnemyTest, MissingPartsAreReportedOnceAndTheirStepSkipped) {
    // This enemy has no zone, health bar, cutting, ragdoll or coin template. A missing part is
    // logged and its step left out, while the rest of the death goes on: the event fires once and
    // the enemy leaves the list of the living.
    LoadRaid(R"({"name": "Bare", "position": [0, 0, 10], "components": [
      {"type": "Enemy", "fields": {"_moveTrigger": 1}}]})");
    EXPECT_TRUE(LogHas("Enemy 'Bare' starts by zone but has no _startMoveZone"));
    EXPECT_TRUE(LogHas("Enemy 'Bare' has no health bar"));
    Enemy& enemy = EnemyNamed("Bare");
    Watch(enemy);
    enemy.BulletHit(1, {0, 0, 1});
    EXPECT_TRUE(LogHas("Enemy 'Bare' has neither cutting nor a ragdoll"));
    EXPECT_TRUE(LogHas("Enemy 'Bare' has no coin template"));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(balance->AliveEnemies().empty());
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(EnemyTest, AfterTheRaidEndsADistanceEnemySetsOffAgainAtItsNextSearch) {
    LoadRaid(BareEnemy("E", {0, 0, 5}));
    Enemy& enemy = EnemyNamed("E");
    int stops = 0;
    enemy.OnStopMove.Subscribe([&] { ++stops; });
    game->StartGame();
    StepFrames(1);
    ASSERT_TRUE(enemy.Moving());
    game->LoseGame();
    // No frame is stepped after LoseGame, so the enemy has to stop, and report it once, within
    // that call.
    EXPECT_FALSE(enemy.Moving());
    EXPECT_EQ(stops, 1);
    // Long enough for the next search to come round. The end of the raid does not keep the enemy
    // from picking a target again.
    StepSeconds(1.3f);
    EXPECT_TRUE(enemy.Moving());
}

}  // namespace
