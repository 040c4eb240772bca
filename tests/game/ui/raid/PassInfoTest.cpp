/*
 * Starts the first level, ends its first fight by dealing heavy damage, and checks the row of
 * points that mirrors the fight zones. The zone manager supplies the combatants and the row is
 * read through its points' state and image colour. Point index and zone index match, so point 0
 * answers for zone 0.
 */
#include "game/ui/raid/PassInfo.h"

#include <string>
#include <vector>

#include "app/StartPress.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIImage.h"
#include "game/battle/FightZone.h"
#include "game/battle/FightZoneManager.h"
#include "game/civilians/Collector.h"
#include "game/enemies/Enemy.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class PassInfoTest : public RaidWorld {
protected:
    // Reads the colour actually drawn on the image, not a state the point reports about itself.
    engine::Color ColorOf(const PassPoint& point) {
        return point.GetComponent<engine::UIImage>()->GetColor();
    }
};

// The first level's three fights: a point each, the running one pulsing yellow, a won one green.
TEST_F(PassInfoTest, TheRowShowsAPointPerZoneAndColoursThemAsFightsEnd) {
    LoadLevel("level_01");
    StepFrames(1);
    ASSERT_TRUE(PressStart());
    // The frames after the press let the first fight get going before the row is looked up.
    StepFrames(2);
    auto rows = engine::SceneManager::FindObjectsOfType<PassInfo>();
    ASSERT_EQ(rows.size(), 1u);
    const PassInfo& row = *rows[0];
    ASSERT_EQ(row.PointCount(), 3u);
    EXPECT_TRUE(row.Point(0)->Running());
    EXPECT_EQ(ColorOf(*row.Point(0)), PassPoint::kRunning);
    EXPECT_FALSE(row.Point(1)->Running());

    // A hit of 1000 is meant to kill outright. With its last enemy gone zone 0 is won, and the
    // next frame turns its point green and sets point 1 running.
    for (Enemy* enemy : FightZoneManager::Instance()->Zone(0)->AliveEnemies())
        enemy->BulletHit(1000, {0, -1, 0});
    StepFrames(1);
    EXPECT_EQ(ColorOf(*row.Point(0)), PassPoint::kWon);
    EXPECT_FALSE(row.Point(0)->Running());
    EXPECT_TRUE(row.Point(1)->Running());
}

// An ended first fight colours its point, won or lost, through the manager's events.
struct EndCase {
    const char* name;
    bool lost;
    engine::Color color;
};

// Joins the shared colour helper to the parameter source, so one test body serves both outcomes.
class PassInfoEnd : public PassInfoTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PassInfoEnd, TheEndedZonesPointTakesItsResultsColour) {
    const EndCase& c = GetParam();
    LoadLevel("level_01");
    StepFrames(1);
    ASSERT_TRUE(PressStart());
    StepFrames(2);
    auto rows = engine::SceneManager::FindObjectsOfType<PassInfo>();
    ASSERT_EQ(rows.size(), 1u);
    const PassInfo& row = *rows[0];
    ASSERT_EQ(row.PointCount(), 3u);
    FightZone& zone = *FightZoneManager::Instance()->Zone(0);
    // Held in a local vector, so the loop below walks a fixed list while the hits thin out the
    // zone's own.
    const std::vector<Enemy*> enemies = zone.AliveEnemies();
    // The lost case uses enemies[0] as the attacker, and in the won case an empty list would leave
    // nothing to kill.
    ASSERT_FALSE(enemies.empty());
    // A fight is lost by killing the zone's civilians and won by killing its enemies; either way
    // the point must stop running and take the matching colour.
    if (c.lost) {
        for (Collector* collector : zone.AliveCivilians())
            collector->EnemyHit(*enemies[0], 1000, true);
    } else {
        for (Enemy* enemy : enemies)
            enemy->BulletHit(1000, {0, -1, 0});
    }
    StepFrames(1);
    EXPECT_EQ(zone.WinFight(), !c.lost);
    EXPECT_FALSE(row.Point(0)->Running());
    EXPECT_EQ(ColorOf(*row.Point(0)), c.color);
}

// The generator makes the case name part of the test name, so a failure reads Won or Lost instead
// of an index. The names must stay unique and alphanumeric for googletest.
INSTANTIATE_TEST_SUITE_P(Results, PassInfoEnd,
                         ::testing::Values(EndCase{"Won", false, PassPoint::kWon},
                                           EndCase{"Lost", true, PassPoint::kLost}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
