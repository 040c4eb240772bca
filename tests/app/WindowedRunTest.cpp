// Runs the real executable in a window, as a player (or a screenshot script under xvfb-run)
// would. Skips when no window can be opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Launcher.h"
#include "tests/app/RunExecutable.h"
#include "tests/support/Picture.h"

namespace {

bool Light(int r, int g, int b) {
    return r > 200 && g > 200 && b > 200;
}
// The summary: the last line a run printed.
std::string Summary(const std::string& output) {
    const size_t start = output.rfind("scene=");
    return start == std::string::npos ? output : output.substr(start);
}

bool HeatOrange(int r, int g, int b) {
    return r > 200 && g > 70 && g < 150 && b < 80;
}
bool Amber(int r, int g, int b) {
    return r > 190 && g > 130 && g < 210 && b < 90;
}
bool Yellow(int r, int g, int b) {
    return r > 220 && g > 190 && b < 110;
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
    ExecutableRun run =
        RunExecutable("--frames 3 --set-pref money=25 --prefs " + prefs + " --screenshot " + shot);
    if (run.exitCode == kExitWindowError && run.output.find("window") != std::string::npos)
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    EXPECT_NE(run.output.find("frames=3"), std::string::npos) << run.output;
    const Picture frame = LoadPicture(shot);
    ASSERT_FALSE(frame.rgba.empty()) << "no PNG at " << shot;
    EXPECT_GT(frame.height, frame.width) << "portrait";

    ExecutableRun after = RunExecutable("--headless --frames 1 --prefs " + prefs);
    EXPECT_NE(after.output.find("money=25"), std::string::npos) << after.output;

    ExecutableRun unwritable = RunExecutable("--frames 1 --prefs " + prefs + " --screenshot " +
                                             (dir / "no-such-folder" / "x.png").string());
    EXPECT_EQ(unwritable.exitCode, kExitWindowError) << unwritable.output;
    EXPECT_NE(unwritable.output.find("no-such-folder"), std::string::npos) << unwritable.output;
}

TEST_F(WindowedRun, StartMenuShowsTheLevelLabelAndTheStartButton) {
    std::string shot = (dir / "menu.png").string();
    ExecutableRun run =
        RunExecutable("--scene level_01 --frames 30 --prefs " + prefs + " --screenshot " + shot);
    if (run.exitCode == kExitWindowError && run.output.find("window") != std::string::npos)
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    Picture menu = LoadPicture(shot);
    ASSERT_FALSE(menu.rgba.empty());
    // "LEVEL 1" in light letters across the upper quarter, nothing light just above it.
    EXPECT_GT(menu.Share(0.25f, 0.22f, 0.75f, 0.28f, Light), 0.1f);
    EXPECT_LT(menu.Share(0.25f, 0.15f, 0.75f, 0.2f, Light), 0.01f);
    // The start button: an amber bar near the bottom.
    EXPECT_GT(menu.Share(0.3f, 0.76f, 0.7f, 0.84f, Amber), 0.5f);
}

TEST_F(WindowedRun, WonRaidEndsOnTheWinScreen) {
    std::string shot = (dir / "win.png").string();
    // Played by autoplay, which stays on the win screen once its last raid has ended.
    ExecutableRun run = RunExecutable(
        "--scene level_01 --autoplay --set-pref aliveCollectors=4 --frames 2400 "
        "--prefs " +
        prefs + " --screenshot " + shot);
    if (run.exitCode == kExitWindowError && run.output.find("window") != std::string::npos)
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    EXPECT_NE(run.output.find("state=end result=won level=1"), std::string::npos) << run.output;
    Picture win = LoadPicture(shot);
    ASSERT_FALSE(win.rgba.empty());
    // The claim button near the bottom, the amber title near the top, over a dimmed world.
    EXPECT_GT(win.Share(0.3f, 0.81f, 0.7f, 0.89f, Amber), 0.5f);
    EXPECT_GT(win.Share(0.2f, 0.1f, 0.8f, 0.22f, Amber), 0.02f);
    EXPECT_LT(win.Share(0, 0, 1, 1, Light), 0.1f);
}

TEST_F(WindowedRun, FirstCampVisitShowsTheWalletTheHintAndTheGuidanceArrow) {
    std::string shot = (dir / "camp.png").string();
    ExecutableRun run = RunExecutable("--scene camp --set-pref level=1 --frames 30 --prefs " +
                                      prefs + " --screenshot " + shot);
    if (run.exitCode == kExitWindowError && run.output.find("window") != std::string::npos)
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, kExitOk) << run.output;
    EXPECT_NE(run.output.find("scene=camp"), std::string::npos) << run.output;
    Picture camp = LoadPicture(shot);
    ASSERT_FALSE(camp.rgba.empty());
    // The wallet's gold coin in the top left corner, the hint's light words along the bottom,
    // and the yellow arrow at the character's side, pointing up and left to the fuel.
    EXPECT_GT(camp.Share(0.05f, 0.03f, 0.11f, 0.06f, Amber), 0.5f);
    EXPECT_GT(camp.Share(0.15f, 0.92f, 0.85f, 0.95f, Light), 0.1f);
    EXPECT_GT(camp.Share(0.38f, 0.41f, 0.5f, 0.47f, Yellow), 0.1f);
    EXPECT_LT(camp.Share(0.55f, 0.41f, 0.7f, 0.47f, Yellow), 0.01f);
}

TEST_F(WindowedRun, BrokenLevelReachedThroughTheLoaderClosesTheWindow) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(std::filesystem::path(ROTORGUARD_SOURCE_DIR) / "content", content,
                          std::filesystem::copy_options::recursive);
    std::ofstream(content / "Scenes/level_01.json") << R"({"objects": [{"name": 3}]})";
    ExecutableRun run = RunExecutable("--frames 120 --prefs " + prefs,
                                      "ROTORGUARD_CONTENT='" + content.string() + "'");
    if (run.exitCode == kExitWindowError && run.output.find("window") != std::string::npos)
        GTEST_SKIP() << run.output;
    EXPECT_EQ(run.exitCode, kExitContentError) << run.output;
    EXPECT_NE(run.output.find("content/Scenes/level_01.json"), std::string::npos) << run.output;
}

TEST_F(WindowedRun, ReplayedDragFiresAndItsRecordingReplaysHeadlessToTheSameEnd) {
    const std::string aim = (dir / "aim.txt").string();
    {
        std::ofstream out(aim);
        out << "20 down 270 300\n";
        for (int frame = 21; frame < 100; ++frame)
            out << frame << " move " << 270 - (frame - 20) / 2 << " 320\n";
        out << "1400 up 230 320\n";
    }
    const std::string recorded = (dir / "recorded.txt").string();
    const std::string shot = (dir / "firing.png").string();
    const std::string raid = "--scene level_01 --start --set-pref aliveCollectors=4 --seed 4 ";
    ExecutableRun firing = RunExecutable(raid + "--replay " + aim + " --frames 100 --prefs " +
                                         prefs + " --screenshot " + shot);
    if (firing.exitCode == kExitWindowError && firing.output.find("window") != std::string::npos)
        GTEST_SKIP() << firing.output;
    ASSERT_EQ(firing.exitCode, kExitOk) << firing.output;
    Picture picture = LoadPicture(shot);
    ASSERT_FALSE(picture.rgba.empty());
    // After a second and a half of fire the heat bar (lower right) shows orange.
    EXPECT_GT(picture.Share(0.7f, 0.9f, 0.97f, 0.95f, HeatOrange), 0.01f);

    ExecutableRun windowed =
        RunExecutable(raid + "--replay " + aim + " --record " + recorded +
                      " --frames 3000 --prefs " + (dir / "windowed.db").string());
    ASSERT_EQ(windowed.exitCode, kExitOk) << windowed.output;
    // A fixed drag does not fend the enemies off; whatever the end, both runs reach the same one.
    EXPECT_NE(windowed.output.find("state=end result="), std::string::npos) << windowed.output;
    ExecutableRun headless = RunExecutable("--headless " + raid + "--replay " + recorded +
                                           " --prefs " + (dir / "headless.db").string());
    EXPECT_EQ(Summary(headless.output), Summary(windowed.output));
}

// Two fingers on a hero level: the left one walks the hero up the screen, the right one circles
// to spin it. Both sticks show under their fingers at once, and the same replay headless ends
// the same way as in the window.
TEST_F(WindowedRun, HeroWalksAndSpinsOnTwoFingersAndTheReplayRepeatsHeadless) {
    const std::string fingers = (dir / "fingers.txt").string();
    {
        std::ofstream out(fingers);
        out << "10 down 135 290 1\n10 down 405 290 2\n11 move 135 350 1\n";
        for (int frame = 11; frame < 600; ++frame) {
            const double a = (frame - 10) * 20 * 3.14159265358979 / 180;
            out << frame << " move " << static_cast<int>(405 + 60 * std::sin(a)) << ' '
                << static_cast<int>(290 + 60 * std::cos(a)) << " 2\n";
        }
        out << "600 up 135 350 1\n600 up 405 290 2\n620 end\n";
    }
    const std::string raid = "--scene hero_01 --start --seed 2 --replay " + fingers + " ";
    std::string shot = (dir / "hero.png").string();
    ExecutableRun swinging =
        RunExecutable(raid + "--frames 300 --prefs " + prefs + " --screenshot " + shot);
    if (swinging.exitCode == kExitWindowError &&
        swinging.output.find("window") != std::string::npos)
        GTEST_SKIP() << swinging.output;
    ASSERT_EQ(swinging.exitCode, kExitOk) << swinging.output;
    Picture picture = LoadPicture(shot);
    ASSERT_FALSE(picture.rgba.empty());
    // The walking finger's knob (x 135, y 350 from the lower left) and the spinning one's, 60
    // pixels round (405, 290) at frame 300.
    EXPECT_GT(picture.Share(0.23f, 0.61f, 0.27f, 0.65f, Light), 0.8f);
    EXPECT_GT(picture.Share(0.8f, 0.63f, 0.84f, 0.67f, Light), 0.8f);

    ExecutableRun windowed = RunExecutable(raid + "--prefs " + (dir / "windowed.db").string());
    ASSERT_EQ(windowed.exitCode, kExitOk) << windowed.output;
    ExecutableRun headless =
        RunExecutable("--headless " + raid + "--prefs " + (dir / "headless.db").string());
    EXPECT_EQ(Summary(headless.output), Summary(windowed.output));
}

}  // namespace
