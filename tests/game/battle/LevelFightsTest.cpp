// Every level scene is a fight: an effect spawner with all its effects, numbered fight zones
// with enemies below them, the last one at the end of the path.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/battle/FightZone.h"
#include "game/battle/FightZoneManager.h"
#include "game/civilians/CiviliansPath.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/VomitEnemy.h"
#include "game/world/Particles.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

// The fixture already has a base of its own, so the parameter interface is added beside it to
// provide GetParam.
class LevelFights : public RaidWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelFights, HoldsEffectsAndNumberedZonesOfEnemies) {
    LoadLevel(GetParam());
    StepFrames(1);
    // The message is evaluated just on failure, so front() is not called on an empty list.
    ASSERT_TRUE(errorLines.empty()) << errorLines.front();
    ASSERT_NE(Particles::Instance(), nullptr);
    const FightZoneManager& manager = *FightZoneManager::Instance();
    // This has to stop the test, because the last zone is looked up by its index further down.
    ASSERT_GE(manager.TotalZones(), 2);
    for (int i = 0; i < manager.TotalZones(); ++i)
        EXPECT_FALSE(manager.Zone(i)->AliveEnemies().empty()) << i;

    float radius = 0;
    bool last = false;
    const CiviliansPath& path = *CiviliansPath::Instance();
    // The call also fills radius and last, which are not used here; the position of the last point
    // is what counts.
    const engine::Vec3 finish = path.GetPosition(path.PointCount() - 1, radius, last);
    const FightZone& lastZone = *manager.Zone(manager.TotalZones() - 1);
    // The last fight has to lie within 6 units of the finish.
    EXPECT_LT(engine::math::Distance(lastZone.GetTransform().Position(), finish), 6);

    int enemies = 0;
    int vomiters = 0;
    int bosses = 0;
    for (Enemy* enemy : engine::SceneManager::FindObjectsOfType<Enemy>()) {
        ++enemies;
        // The comparison gives 0 or 1, so adding it counts the enemies that are of this type or
        // derived from it.
        vomiters += dynamic_cast<VomitEnemy*>(enemy) != nullptr;
        bosses += enemy->Type() == Enemy::EnemyType::boss;
    }
    EXPECT_GE(enemies, 6);
    if (std::string(GetParam()) == "level_01") {
        EXPECT_GE(vomiters, 1);
        EXPECT_GE(bosses, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFights,
                         ::testing::Values("level_01", "level_02", "level_03"));

}  // namespace
