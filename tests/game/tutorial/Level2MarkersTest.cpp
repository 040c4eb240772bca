/*
 * Checks the shipped level scenes against what the code expects of them: the level-2 hint markers
 * stand on their vehicles, and each of the three levels starts with the number of soldiers in the
 * save.
 */
#include "game/core/KeySave.h"
#include "game/defenders/SoldierManager.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialObject.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class Level2Markers : public RaidWorld {};

// The level-2 hints point at the level's car and ambulance: the markers stand on them.
TEST_F(Level2Markers, TheCarAndTheAmbulanceOfLevel2CarryTheHintMarkers) {
    LoadLevel("level_02");
    StepFrames(1);
    const struct {
        int id;
        const char* vehicle;
    } cases[] = {{Tutorial::kCarMarker, "World/Car 1"},
                 {Tutorial::kAmbulanceMarker, "World/Ambulance"}};
    for (const auto& c : cases) {
        const engine::GameObject* marker = TutorialObject::GetById(c.id);
        // Without the marker the next line would dereference null, so the test stops here.
        ASSERT_NE(marker, nullptr) << c.id;
        EXPECT_LT(engine::math::Distance(marker->GetTransform().Position(),
                                         Find(c.vehicle).GetTransform().Position()),
                  0.5f)
            << c.vehicle;
    }
}

TEST_F(Level2Markers, EveryLevelStartsWithTheSavedSoldiers) {
    // Saved before the levels load, so that each load finds the same two soldiers in the save.
    KeySave::SetInt(KeySave::aliveSoldiers, 2);
    for (const char* level : {"level_01", "level_02", "level_03"}) {
        LoadLevel(level);
        StepFrames(1);
        ASSERT_NE(SoldierManager::Instance(), nullptr) << level;
        EXPECT_EQ(SoldierManager::Instance()->Soldiers().size(), 2u) << level;
    }
}

}  // namespace
