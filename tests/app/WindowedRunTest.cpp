// Runs the real executable in a window, as a player (or a screenshot script under xvfb-run)
// would. Skips when no window can be opened.
#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Launcher.h"

namespace {

struct Launched {
    std::string output;
    int exitCode;
};

Launched Launch(const std::string& args) {
    std::string command = std::string(ROTORGUARD_EXE) + " " + args + " 2>&1";
    Launched run{"", -1};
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

class WindowedRun : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("rotorguard-windowed-" + std::to_string(::getpid()));
    std::string prefs = (dir / "progress.db").string();
    WindowedRun() { std::filesystem::create_directories(dir); }
    ~WindowedRun() override { std::filesystem::remove_all(dir); }
};

TEST_F(WindowedRun, ScreenshotOfFrameNThenExitWithProgressSaved) {
    std::string shot = (dir / "frame.png").string();
    Launched run =
        Launch("--frames 3 --set-pref money=25 --prefs " + prefs + " --screenshot " + shot);
    if (run.exitCode == kExitWindowError && run.output.find("window") != std::string::npos)
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    EXPECT_NE(run.output.find("frames=3"), std::string::npos) << run.output;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << shot;
    stbi_image_free(pixels);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, w) << "portrait";

    Launched after = Launch("--headless --frames 1 --prefs " + prefs);
    EXPECT_NE(after.output.find("money=25"), std::string::npos) << after.output;

    Launched unwritable = Launch("--frames 1 --prefs " + prefs + " --screenshot " +
                                 (dir / "no-such-folder" / "x.png").string());
    EXPECT_EQ(unwritable.exitCode, kExitWindowError) << unwritable.output;
    EXPECT_NE(unwritable.output.find("no-such-folder"), std::string::npos) << unwritable.output;
}

}  // namespace
