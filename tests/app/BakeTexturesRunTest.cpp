// Runs the real executable's texture baker headless.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class BakeTexturesRun : public ::testing::Test {
protected:
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("rotorguard-bake-run-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string output;

    BakeTexturesRun() { std::filesystem::remove_all(data); }
    ~BakeTexturesRun() override { std::filesystem::remove_all(data); }

    int Run(const std::string& args) {
        std::string command = "XDG_DATA_HOME='" + data.string() + "' " + ROTORGUARD_EXE +
                              " --headless --bake-textures " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return -1;
        std::array<char, 512> buffer;
        while (fgets(buffer.data(), buffer.size(), pipe))
            output += buffer.data();
        int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(BakeTexturesRun, WritesThePicturesAndExits) {
    ASSERT_EQ(Run("Prefabs/Effects/Explosion Prefabs/Effects/EnemyBlob"), 0) << output;
    const auto folder = data / "rotorguard" / "Make Textures" / "Finish Textures";
    EXPECT_TRUE(std::filesystem::exists(folder / "Explosion.png")) << output;
    EXPECT_TRUE(std::filesystem::exists(folder / "EnemyBlob.png")) << output;
    EXPECT_NE(output.find("Success make textures for 2 objects"), std::string::npos) << output;
}

TEST_F(BakeTexturesRun, AMissingTemplateIsNamedAndFails) {
    EXPECT_EQ(Run("Prefabs/Effects/NoSuchEffect"), 1) << output;
    EXPECT_NE(output.find("Prefabs/Effects/NoSuchEffect"), std::string::npos) << output;
}

}  // namespace
