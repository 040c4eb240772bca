// The minigun wears in normal play: raids played by the real executable from a fresh save wear
// the gun, and the start menu's repair walkthrough then comes and saves its flag.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PrefsStore.h"
#include "game/tutorial/Tutorial.h"
#include "tests/app/RunExecutable.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

TEST(RepairRun, TheFirstRaidsWearTheGunAndTheRepairWalkthroughComes) {
    prefs_test::TempFolder folder;
    const std::string prefs = (folder / "progress.db").string();
    ExecutableRun run = RunExecutable("--headless --autoplay --raids 3 --seed 5 --prefs " + prefs);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("result=won level=3 "), std::string::npos) << run.output;
    std::string error;
    auto store = engine::PrefsStore::Open(prefs, error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt(Tutorial::kMinigunRepairedKey, 0), 1) << run.output;
    EXPECT_GT(store->GetInt("minigunWear", 0), 0) << "the third raid wore the repaired gun";
}
