/*
 * Runs the executable headless and judges it by its exit code and the summary text it prints. The
 * fixture gives each test its own temporary folder and progress database, so saved progress does
 * not leak between tests. Kill counts are read back out of the output by SoldierKills.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/RunExecutable.h"

namespace {

class SquadRun : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart. This must stay declared before prefs,
    // which is built from it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("rotorguard-squad-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string prefs = (dir / "progress.db").string();
    SquadRun() { std::filesystem::create_directories(dir); }
    ~SquadRun() override { std::filesystem::remove_all(dir); }

    // Reads the last count printed; 13 is the length of "soldierKills=". A missing field gives -1,
    // which fails both the "more than 0" and the "equals 0" checks.
    static int SoldierKills(const std::string& output) {
        const size_t at = output.rfind("soldierKills=");
        return at == std::string::npos ? -1 : std::stoi(output.substr(at + 13));
    }
};

TEST_F(SquadRun, ThreeSoldiersShootEnemiesInAWonFirstLevel) {
    ExecutableRun run = RunExecutable(
        "--headless --scene level_01 --autoplay --set-pref aliveSoldiers=3 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene=level_01 state=end result=won"), std::string::npos)
        << run.output;
    EXPECT_GT(SoldierKills(run.output), 0) << run.output;
}

// The second raid of a new player: the recruit walkthrough on the start menu and the car and
// ambulance stops do not hold up a player who follows the hints.
TEST_F(SquadRun, AutoplayFollowsTheTutorialThroughTheSecondRaid) {
    // Starts at level=1; the win must raise it to the level=2 expected below.
    ExecutableRun run =
        RunExecutable("--headless --scene level_02 --set-pref level=1 --autoplay --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("raid=1 scene=level_02 result=won"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene=level_02 state=end result=won level=2"), std::string::npos)
        << run.output;
    EXPECT_GT(SoldierKills(run.output), 0) << "the free recruit fought: " << run.output;
}

TEST_F(SquadRun, WithoutSoldiersNoneAreCounted) {
    ExecutableRun run = RunExecutable("--headless --scene level_01 --frames 60 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(SoldierKills(run.output), 0) << run.output;
}

}  // namespace
