// Windowed play: the frame loop, pausing game time while the window is away, closing, and the
// screenshot of a given frame. The loop tests open their own window, so they skip without a
// display (run them under xvfb-run).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/app/FocusPause.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "tests/support/TestGl.h"
#include "tests/support/TestWorld.h"

using engine::Application;
using engine::FocusPause;
using engine::RunSettings;
using engine::Time;

namespace {

using FocusPauseTest = TestWorld;

// Update is told whether the window is away. The scale in force when it first hears true, here
// 0.5, is replaced by 0 and set again once it hears false.
TEST_F(FocusPauseTest, StopsGameTimeWhileAwayAndGivesTheGameItsScaleBack) {
    FocusPause pause;
    Time::SetTimeScale(0.5f);
    pause.Update(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    pause.Update(true);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    // A second update while away finds the scale already at 0. If that 0 were saved as the game's
    // scale, coming back would leave the game frozen.
    pause.Update(true);
    pause.Update(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);

    // The game paused itself meanwhile (a menu): coming back keeps the game's own choice.
    pause.Update(true);
    // 0.25 is neither the pause's 0 nor the 0.5 in force before it, so the check tells the game's
    // new value from both.
    Time::SetTimeScale(0.25f);
    pause.Update(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
}

// A negative reading counts as no time, and a stall of 3 seconds counts as kMaxFrameSeconds, so
// one long frame cannot push the game far ahead.
TEST(FrameSeconds, RealTimeClampedToOneTenthOfASecond) {
    EXPECT_FLOAT_EQ(Application::FrameSeconds(0.016), 0.016f);
    EXPECT_FLOAT_EQ(Application::FrameSeconds(-1), 0);
    EXPECT_FLOAT_EQ(Application::FrameSeconds(3.0), Application::kMaxFrameSeconds);
}

// Opens a window before each test body. A skip in SetUp keeps the body from running, but TearDown
// still runs; remove_all accepts a folder that was never made.
class WindowedPlay : public TestWorld {
protected:
    Application app;
    // The process id keeps test programs running side by side out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rotorguard-app-" + std::to_string(::getpid()));

    void SetUp() override {
        std::string error;
        engine::WindowSettings settings;
        settings.gl = TestGlProfile();
        if (!app.Open(settings, error))
            GTEST_SKIP() << "No window: " << error;
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Queues the event as SDL itself would, so it takes effect when the loop next polls and not at
    // the call. windowEvent matters only for SDL_WINDOWEVENT.
    static void Push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowedPlay, RunsInRealTimeUntilTheWindowCloses) {
    std::vector<float> scales;
    RunSettings run;
    // The callback gets the number of frames finished, counted from 1. What it pushes shows up in
    // the frame after.
    run.afterFrame = [&](long frames) {
        scales.push_back(Time::TimeScale());
        // Real time has to keep running in the frame whose scale is 0 too.
        EXPECT_GT(Time::UnscaledDeltaTime(), 0);
        EXPECT_LE(Time::UnscaledDeltaTime(), Application::kMaxFrameSeconds);
        if (frames == 1)
            Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
        if (frames == 2)
            Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frames == 4)
            Push(SDL_QUIT);
    };
    // Whatever the X server said of focus so far, the window starts this run focused.
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    std::string error;
    EXPECT_TRUE(app.Run(runtime, run, error)) << error;
    EXPECT_EQ(app.FramesRun(), 4);
    // Focus lost after frame 1 makes frame 2 run at 0, and focus gained after frame 2 brings frame
    // 3 back to 1. The quit pushed after frame 4 ends the run before a fifth frame.
    EXPECT_EQ(scales, (std::vector<float>{1, 0, 1, 1}));
    EXPECT_EQ(Time::FrameCount(), 4);
}

TEST_F(WindowedPlay, ScreenshotSavesTheGivenFrameAsPng) {
    RunSettings run;
    run.frames = 3;
    run.screenshot = dir / "frame.png";
    std::string error;
    ASSERT_TRUE(app.Run(runtime, run, error)) << error;
    EXPECT_EQ(app.FramesRun(), 3);
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(run.screenshot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    stbi_image_free(pixels);
    EXPECT_EQ(w, engine::Screen::Width());
    EXPECT_EQ(h, engine::Screen::Height());

    // A screenshot that cannot be written fails the run, and the error has to name the path.
    run.screenshot = dir / "missing-folder" / "frame.png";
    EXPECT_FALSE(app.Run(runtime, run, error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos) << error;
}

using WindowedPacing = TestWorld;

TEST_F(WindowedPacing, WithoutVsyncFramesKeepToTheRefreshRate) {
    Application app;
    engine::WindowSettings settings = TestWindowSettings();
    settings.vsync = false;
    std::string error;
    if (!app.Open(settings, error))
        GTEST_SKIP() << "No window: " << error;
    // With vsync on, the buffer swap could hold the rate by itself and the timing below would
    // prove nothing about the loop.
    ASSERT_FALSE(app.GetWindow().Vsync());
    constexpr long kFrames = 30;
    RunSettings run;
    run.frames = kFrames;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(app.Run(runtime, run, error)) << error;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 30 frames have 29 gaps between them, so at 60 Hz the run takes at least 29/60, about 0.48
    // seconds. Only the lower bound is checked, as a slow machine may take longer.
    const double paced = static_cast<double>(kFrames - 1) / app.GetWindow().RefreshRate();
    EXPECT_GE(seconds, paced) << "frames ran at " << kFrames / seconds << " a second";
}

TEST_F(WindowedPacing, StopEndsTheRunAfterTheFrameThatAsks) {
    Application app;
    engine::WindowSettings settings = TestWindowSettings();
    settings.vsync = false;
    std::string error;
    if (!app.Open(settings, error))
        GTEST_SKIP() << "No window: " << error;
    RunSettings run;
    run.frames = 3;
    run.fixedFrameSeconds = 1.0f / 60;
    long stoppedAt = 0;
    // True on the second call, while the frame limit is 3, so a count of 2 can only come from the
    // stop.
    run.stop = [&] { return ++stoppedAt == 2; };
    ASSERT_TRUE(app.Run(runtime, run, error)) << error;
    EXPECT_EQ(app.FramesRun(), 2) << "stop ends the run after the frame that asked";
}

}  // namespace
