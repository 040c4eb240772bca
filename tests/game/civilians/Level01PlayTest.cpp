// The first level plays out with nobody steering: its enemies kill the column.
#include <gtest/gtest.h>

#include <iostream>

#include "game/battle/FightZone.h"
#include "game/battle/FightZoneManager.h"
#include "game/civilians/CollectorManager.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class Level01Play : public RaidWorld {};

// StepUntilEnd gives 3601 when the raid is still going at this limit, which the ASSERT_LE below
// turns into a failure.
constexpr int kFrameLimit = 3600;

TEST_F(Level01Play, WithoutAGunnerTheEnemiesKillTheWholeColumn) {
    KeySave::SetInt(KeySave::aliveCollectors, 4);
    LoadLevel("level_01");
    // The streamed front() is evaluated only when the assertion fails, so it is not called on an
    // empty list.
    ASSERT_TRUE(errorLines.empty()) << errorLines.front();
    bool lost = false;
    // Subscribed after the load, since the Game instance comes with the scene, and before
    // StartGame, so the loss can't be missed.
    Game::Instance()->OnLoseGame.Subscribe([&] { lost = true; });
    StepFrames(1);
    Game::Instance()->StartGame();
    const int frames = StepUntilEnd(kFrameLimit);
    std::cout << "level_01 lost after " << frames << " frames from the start\n";
    ASSERT_LE(frames, kFrameLimit);
    EXPECT_TRUE(lost);
    EXPECT_TRUE(CollectorManager::Instance()->AliveCollectors().empty());
    // A lost raid must not advance the saved level.
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 0);
    const FightZoneManager& zones = *FightZoneManager::Instance();
    ASSERT_EQ(zones.TotalZones(), 3);
    EXPECT_FALSE(zones.Zone(0)->WinFight());
}

}  // namespace
