// The first level plays to a win with a full column and nobody steering.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/core/Transform.h"
#include "game/civilians/CiviliansPath.h"
#include "game/civilians/CollectorManager.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class Level01Play : public RaidWorld {};

constexpr int kFrameLimit = 3600;

TEST_F(Level01Play, EveryCollectorReachesTheFinishAndTheRaidIsWon) {
    KeySave::SetInt(KeySave::aliveCollectors, 4);
    LoadLevel("level_01");
    ASSERT_TRUE(errorLines.empty()) << errorLines.front();
    StepFrames(1);
    Game::Instance()->StartGame();
    const int frames = StepUntilEnd(kFrameLimit);
    std::cout << "level_01 won after " << frames << " frames from the start\n";
    RecordProperty("frames", frames);
    ASSERT_LE(frames, kFrameLimit);
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 1);

    float radius = 0;
    bool last = false;
    const CiviliansPath& path = *CiviliansPath::Instance();
    const engine::Vec3 finish = path.GetPosition(path.PointCount() - 1, radius, last);
    auto collectors = CollectorManager::Instance()->AliveCollectors();
    ASSERT_EQ(collectors.size(), 5u);
    for (Collector* collector : collectors)
        EXPECT_LT(engine::math::Distance(collector->GetTransform().Position(), finish), radius);
}

}  // namespace
