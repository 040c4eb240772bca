#include "game/enemies/EnemyMoveZone.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace {

// A trigger volume across the leader's way 4 units ahead, and `count` enemies far off that it
// releases.
std::string ZoneWithEnemies(int count) {
    std::string text = R"({"name": "Move Zone", "position": [0, 0.5, 4], "components": [
      {"type": "BoxCollider", "fields": {"_isTrigger": true, "_size": [6, 1, 1]}},
      {"type": "EnemyMoveZone"}]})";
    for (int i = 0; i < count; ++i) {
        const std::string name = "Enemy " + std::to_string(i);
        text +=
            ",\n"
            R"({"template": "Prefabs/Enemies/Enemy", "name": ")" +
            name + R"(", "position": [)" + std::to_string(-8 + 4 * i) +
            R"(, 0, 20], "overrides": {"": {"Enemy": {"_moveTrigger": 1,
                   "_startMoveZone": {"ref": "Move Zone"}}}}})";
    }
    return text;
}

class EnemyMoveZoneTest : public EnemyWorld {
protected:
    std::vector<Enemy*> Enemies(int count) {
        std::vector<Enemy*> enemies;
        for (int i = 0; i < count; ++i)
            enemies.push_back(&EnemyNamed("Enemy " + std::to_string(i)));
        return enemies;
    }
};

TEST_F(EnemyMoveZoneTest, ZoneEnemiesWaitHoweverCloseTheTargetIs) {
    LoadRaid(ZoneWithEnemies(1), {0, 0, 19});
    game->StartGame();
    StepSeconds(3);
    EXPECT_FALSE(EnemyNamed("Enemy 0").Moving());
    EXPECT_EQ(EnemyNamed("Enemy 0").TargetObject(), nullptr);
}

// Released in real time: even with the game slowed to a tenth, every enemy sets off within
// half a second of real time, and the zone never fires again.
TEST_F(EnemyMoveZoneTest, ReleasesItsEnemiesWithinHalfASecondOfRealTimeOnce) {
    LoadRaid(ZoneWithEnemies(5));
    auto enemies = Enemies(5);
    auto& zone = *Find("Move Zone").GetComponent<EnemyMoveZone>();
    EXPECT_EQ(zone.EnemyCount(), 5u);
    std::vector<double> started;
    for (Enemy* enemy : enemies)
        enemy->OnStartMove.Subscribe([&] { started.push_back(engine::Time::UnscaledSeconds()); });
    game->StartGame();
    engine::Time::SetTimeScale(0.1f);
    const double releasedAt = engine::Time::UnscaledSeconds();
    zone.Activate();
    EXPECT_FALSE(Find("Move Zone").ActiveSelf());
    StepSeconds(0.55f);
    ASSERT_EQ(started.size(), 5u);
    for (double at : started)
        EXPECT_LE(at - releasedAt, 0.5 + 1.0 / 60);
    for (Enemy* enemy : enemies)
        EXPECT_TRUE(enemy->Moving());

    zone.Activate();
    StepSeconds(0.6f);
    EXPECT_EQ(started.size(), 5u);
}

// Collector contact 2: walking into the volume releases the enemies, which then take the
// column as their target at their next search.
TEST_F(EnemyMoveZoneTest, ACollectorWalkingIntoTheZoneReleasesItsEnemies) {
    LoadRaid(ZoneWithEnemies(2));
    game->StartGame();
    leaderCollector->Agent()->SetDestination({0, 0, 8});
    StepSeconds(2);
    EXPECT_FALSE(Find("Move Zone").ActiveSelf());
    StepSeconds(1.5f);
    for (Enemy* enemy : Enemies(2)) {
        EXPECT_TRUE(enemy->Moving());
        EXPECT_EQ(enemy->TargetObject(), &leaderCollector->GetTransform());
    }
}

}  // namespace
