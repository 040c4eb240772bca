// Every level scene is a fight: an effect spawner with all its effects, numbered fight zones
// with enemies below them, the last one at the end of the path.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/battle/FightZone.h"
#include "game/battle/FightZoneManager.h"
#include "game/civilians/CiviliansPath.h"
#include "game/enemies/Enemy.h"
#include "game/world/Particles.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class LevelFights : public RaidWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelFights, HoldsEffectsAndNumberedZonesOfEnemies) {
    LoadLevel(GetParam());
    StepFrames(1);
    ASSERT_TRUE(errorLines.empty()) << errorLines.front();
    ASSERT_NE(Particles::Instance(), nullptr);
    const FightZoneManager& manager = *FightZoneManager::Instance();
    ASSERT_GE(manager.TotalZones(), 2);
    for (int i = 0; i < manager.TotalZones(); ++i)
        EXPECT_FALSE(manager.Zone(i)->AliveEnemies().empty()) << i;

    float radius = 0;
    bool last = false;
    const CiviliansPath& path = *CiviliansPath::Instance();
    const engine::Vec3 finish = path.GetPosition(path.PointCount() - 1, radius, last);
    const FightZone& lastZone = *manager.Zone(manager.TotalZones() - 1);
    EXPECT_LT(engine::math::Distance(lastZone.GetTransform().Position(), finish), 6);

    EXPECT_GE(engine::SceneManager::FindObjectsOfType<Enemy>().size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFights,
                         ::testing::Values("level_01", "level_02", "level_03", "level_04",
                                           "level_05", "level_06", "level_07", "level_08",
                                           "level_09", "level_10"));

}  // namespace
