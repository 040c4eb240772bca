#include "game/core/KeySave.h"

#include "engine/prefs/Prefs.h"
#include "tests/support/TestWorld.h"

namespace {

using KeySaveTest = TestWorld;

TEST_F(KeySaveTest, HelpersWorkFromTheAbsentValue) {
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpWorkers), 0);
    KeySave::AddInt(KeySave::dumpWorkers, 3);
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpWorkers), 3);
    KeySave::SubstractInt(KeySave::dumpWorkers, 5);
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpWorkers), -2);
    KeySave::SubstractInt(KeySave::minigunWear, 4);
    EXPECT_EQ(KeySave::GetInt(KeySave::minigunWear), -4);
    KeySave::SetInt(KeySave::level, 9);
    EXPECT_EQ(engine::Prefs::GetInt("level"), 9);
}

TEST_F(KeySaveTest, HiredDefenderIsSavedUnderItsOwnText) {
    KeySave::SetInt(KeySave::defenderHired, 1);
    EXPECT_EQ(engine::Prefs::GetInt("defender"), 1);
}

}  // namespace
