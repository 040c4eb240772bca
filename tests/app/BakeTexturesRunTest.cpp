// Runs the real executable's texture baker headless.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/RunExecutable.h"

namespace {

// Points the executable's XDG_DATA_HOME at a folder of the test's own, so the pictures land there
// and not in the user's data.
class BakeTexturesRun : public ::testing::Test {
protected:
    // Process id and test name keep parallel runs apart: process 4242 gets
    // `rotorguard-bake-run-4242-WritesThePicturesAndExits`.
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("rotorguard-bake-run-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string output;

    // Cleared beforehand too, since pictures left by a killed run with the same process id would
    // satisfy the existence checks.
    BakeTexturesRun() { std::filesystem::remove_all(data); }
    ~BakeTexturesRun() override { std::filesystem::remove_all(data); }

    int Run(const std::string& args) {
        ExecutableRun run = RunExecutable("--headless --bake-textures " + args,
                                          "XDG_DATA_HOME='" + data.string() + "'");
        // Appended, so a failure message shows the output of each run the test has made.
        output += run.output;
        return run.exitCode;
    }
};

TEST_F(BakeTexturesRun, WritesThePicturesAndExits) {
    ASSERT_EQ(Run("Prefabs/Effects/Explosion Prefabs/Effects/EnemyBlob"), 0) << output;
    const auto folder = data / "rotorguard" / "Make Textures" / "Finish Textures";
    // A picture is named after the last part of its template path: `Prefabs/Effects/Explosion`
    // gives `Explosion.png`.
    EXPECT_TRUE(std::filesystem::exists(folder / "Explosion.png")) << output;
    EXPECT_TRUE(std::filesystem::exists(folder / "EnemyBlob.png")) << output;
    EXPECT_NE(output.find("Success make textures for 2 objects"), std::string::npos) << output;
}

TEST_F(BakeTexturesRun, AMissingTemplateIsNamedAndFails) {
    EXPECT_EQ(Run("Prefabs/Effects/NoSuchEffect"), 1) << output;
    EXPECT_NE(output.find("Prefabs/Effects/NoSuchEffect"), std::string::npos) << output;
}

}  // namespace
