// Runs the real executable headless, as a player's script would.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct RunResult {
    std::string output;
    int exitCode;
};

RunResult RunGame(const std::string& args) {
    std::string command = std::string(ROTORGUARD_EXE) + " " + args + " 2>&1";
    RunResult run{"", -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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
    RunResult run = RunGame("--headless --frames 5 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("scene=level_01 state=menu result=none level=0 money=0 gears=0 frames=5"),
        std::string::npos)
        << run.output;
}

TEST_F(HeadlessRun, SavedLevelPicksTheCycledSceneAndPersists) {
    // Three level scenes of which two are played once: level 10 cycles to the third.
    RunResult first = RunGame("--headless --frames 5 --set-pref level=10 --prefs " + prefs);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("scene=level_03 state=menu result=none level=10"),
              std::string::npos)
        << first.output;
    RunResult second = RunGame("--headless --frames 5 --prefs " + prefs);
    EXPECT_NE(second.output.find("scene=level_03 state=menu result=none level=10"),
              std::string::npos)
        << second.output;
}

TEST_F(HeadlessRun, SceneOptionByNameOrIndex) {
    EXPECT_NE(
        RunGame("--headless --frames 1 --scene 3 --prefs " + prefs).output.find("scene=level_02"),
        std::string::npos);
    // The camp takes off for the raid of the saved level on its first frame.
    RunResult camp =
        RunGame("--headless --frames 1 --scene camp --set-pref level=2 --prefs " + prefs);
    EXPECT_NE(camp.output.find("scene=level_03 state=menu result=none level=2"), std::string::npos)
        << camp.output;
}

TEST_F(HeadlessRun, StartedRaidIsWonWhenTheColumnReachesTheFinish) {
    RunResult run = RunGame(
        "--headless --scene level_01 --set-pref aliveCollectors=4 --start "
        "--frames 1500 --prefs " +
        prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene=level_01 state=end result=won level=1"), std::string::npos)
        << run.output;
}

TEST_F(HeadlessRun, StartOptionStartsTheRaidAfterTheFirstFrame) {
    RunResult run = RunGame("--headless --frames 3 --start --scene level_01 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene=level_01 state=game result=none"), std::string::npos)
        << run.output;
}

TEST_F(HeadlessRun, BadInputIsOneClearMessage) {
    RunResult badScene = RunGame("--headless --frames 1 --scene nowhere --prefs " + prefs);
    EXPECT_EQ(badScene.exitCode, 2);
    EXPECT_NE(badScene.output.find("nowhere"), std::string::npos);

    // A build index too large for an int is a bad name, not a crash.
    RunResult hugeIndex = RunGame("--headless --frames 1 --scene 99999999999 --prefs " + prefs);
    EXPECT_EQ(hugeIndex.exitCode, 2);
    EXPECT_NE(hugeIndex.output.find("99999999999"), std::string::npos);

    RunResult badFrames = RunGame("--headless --frames lots");
    EXPECT_EQ(badFrames.exitCode, 2);
    EXPECT_NE(badFrames.output.find("--frames"), std::string::npos);

    std::string corrupt = (dir / "corrupt.db").string();
    std::ofstream(corrupt) << "this is not a progress store";
    RunResult badStore = RunGame("--headless --frames 1 --prefs " + corrupt);
    EXPECT_EQ(badStore.exitCode, 3);
    EXPECT_NE(badStore.output.find(corrupt), std::string::npos);
    std::ifstream in(corrupt);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "this is not a progress store");
}

TEST(HeadlessHelp, ListsTheOptions) {
    RunResult run = RunGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--headless", "--frames", "--prefs", "--seed", "--scene", "--set-pref", "--start"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}
