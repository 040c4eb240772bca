// Runs the real executable headless, as a player's script would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/RunExecutable.h"

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("rotorguard-run-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string prefs = (dir / "progress.db").string();
    HeadlessRun() { std::filesystem::create_directories(dir); }
    ~HeadlessRun() override { std::filesystem::remove_all(dir); }
};

}  // namespace

TEST_F(HeadlessRun, FirstStartOpensTheFirstLevelInItsMenu) {
    ExecutableRun run = RunExecutable("--headless --frames 5 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("scene=level_01 state=menu result=none level=0 money=0 gears=0 frames=5"),
        std::string::npos)
        << run.output;
}

TEST_F(HeadlessRun, SavedLevelPicksTheCycledSceneAndPersists) {
    // Three level scenes of which two are played once: level 10 cycles to the third.
    ExecutableRun first =
        RunExecutable("--headless --frames 5 --set-pref level=10 --prefs " + prefs);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("scene=level_03 state=menu result=none level=10"),
              std::string::npos)
        << first.output;
    ExecutableRun second = RunExecutable("--headless --frames 5 --prefs " + prefs);
    EXPECT_NE(second.output.find("scene=level_03 state=menu result=none level=10"),
              std::string::npos)
        << second.output;
}

TEST_F(HeadlessRun, SceneOptionByNameOrIndex) {
    EXPECT_NE(RunExecutable("--headless --frames 1 --scene 3 --prefs " + prefs)
                  .output.find("scene=level_02"),
              std::string::npos);
    // The camp takes off for the raid of the saved level on its first frame.
    ExecutableRun camp =
        RunExecutable("--headless --frames 1 --scene camp --set-pref level=2 --prefs " + prefs);
    EXPECT_NE(camp.output.find("scene=level_03 state=menu result=none level=2"), std::string::npos)
        << camp.output;
}

// Started and left alone, the column falls to the enemies.
TEST_F(HeadlessRun, StartedRaidWithoutAGunnerIsLost) {
    ExecutableRun run = RunExecutable(
        "--headless --scene level_01 --set-pref aliveCollectors=4 --start "
        "--frames 1500 --prefs " +
        prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene=level_01 state=end result=lost level=0"), std::string::npos)
        << run.output;
}

TEST_F(HeadlessRun, StartOptionStartsTheRaidAfterTheFirstFrame) {
    ExecutableRun run =
        RunExecutable("--headless --frames 3 --start --scene level_01 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene=level_01 state=game result=none"), std::string::npos)
        << run.output;
}

TEST_F(HeadlessRun, BadInputIsOneClearMessage) {
    ExecutableRun badScene =
        RunExecutable("--headless --frames 1 --scene nowhere --prefs " + prefs);
    EXPECT_EQ(badScene.exitCode, 2);
    EXPECT_NE(badScene.output.find("nowhere"), std::string::npos);

    // A build index too large for an int is a bad name, not a crash.
    ExecutableRun hugeIndex =
        RunExecutable("--headless --frames 1 --scene 99999999999 --prefs " + prefs);
    EXPECT_EQ(hugeIndex.exitCode, 2);
    EXPECT_NE(hugeIndex.output.find("99999999999"), std::string::npos);

    ExecutableRun badFrames = RunExecutable("--headless --frames lots");
    EXPECT_EQ(badFrames.exitCode, 2);
    EXPECT_NE(badFrames.output.find("--frames"), std::string::npos);

    std::string corrupt = (dir / "corrupt.db").string();
    std::ofstream(corrupt) << "this is not a progress store";
    ExecutableRun badStore = RunExecutable("--headless --frames 1 --prefs " + corrupt);
    EXPECT_EQ(badStore.exitCode, 3);
    EXPECT_NE(badStore.output.find(corrupt), std::string::npos);
    std::ifstream in(corrupt);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "this is not a progress store");
}

TEST(HeadlessHelp, ListsTheOptions) {
    ExecutableRun run = RunExecutable("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--headless", "--frames", "--prefs", "--seed", "--scene", "--set-pref", "--start"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}
