/*
 * Checks that adding to and subtracting from a saved integer starts from zero when the key is
 * absent and stops at the ends of the int range. Some values are read back through engine::Prefs
 * by literal text, which pins the key names that existing saves depend on.
 */
#include "game/core/KeySave.h"

#include <climits>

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

TEST_F(KeySaveTest, SumsStopAtTheEndsOfTheIntRange) {
    struct Case {
        int stored;
        int added;  // negative: subtracted
        int expected;
    };
    for (Case c :
         {Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 1, 5, INT_MAX}, Case{INT_MIN, -1, INT_MIN},
          Case{INT_MIN + 2, -INT_MAX, INT_MIN}, Case{INT_MAX, -1, INT_MAX - 1}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.added));
        KeySave::SetInt(KeySave::level, c.stored);
        // The sign picks the method, and the amount to subtract is passed as a positive number.
        // The table goes no lower than -INT_MAX because negating INT_MIN would overflow.
        if (c.added >= 0)
            KeySave::AddInt(KeySave::level, c.added);
        else
            KeySave::SubstractInt(KeySave::level, -c.added);
        EXPECT_EQ(KeySave::GetInt(KeySave::level), c.expected);
    }
}

TEST_F(KeySaveTest, HiredDefenderIsSavedUnderItsOwnText) {
    KeySave::SetInt(KeySave::defenderHired, 1);
    EXPECT_EQ(engine::Prefs::GetInt("defender"), 1);
}

}  // namespace
