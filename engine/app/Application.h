#pragma once
// Application: windowed play. Opens the window and runs the runtime's frames in real time until
// the window is closed or a frame limit is reached.
//
//   engine::Application app;
//   if (!app.Open({}, error)) ...                 // before the first scene loads
//   runtime.LoadSceneNow(0, error);
//   engine::RunSettings run;                       // no frame limit, no screenshot
//   if (!app.Run(runtime, run, error)) ...         // returns once the window closes
//   runtime.Shutdown();                            // commits the saved progress
//
// Each frame polls input first (the event system routes it at the frame's start), runs one
// runtime frame with the real time elapsed since the last (at most kMaxFrameSeconds, so a stall
// never becomes one huge step), draws and presents. Where the display gives no vsync, frames are
// paced to its refresh rate (FramePacer.h). While the window is minimised or without focus the
// time scale is 0 (FocusPause.h) and the sound fades out. A run in real time opens the audio
// device (a machine without one plays silently, with one warning line); scripted runs on a fixed
// clock (screenshots) stay silent.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/app/FocusPause.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class Runtime;

struct RunSettings {
    // Stop after this many frames; none: run until the window closes.
    std::optional<long> frames;
    // When set: after the last frame of `frames` (the first frame without a limit), save what it
    // drew as a PNG file here.
    std::filesystem::path screenshot;
    // Called after every frame with the number of frames run so far.
    std::function<void(long)> afterFrame;
    // Called once input is polled, before frame `frame` (counted from 1) runs; a replay feeds the
    // pointer here. A returned length (seconds) is taken for that frame instead of the clock's,
    // and such a frame is scripted like one on fixedFrameSeconds.
    std::function<std::optional<float>(long frame)> beforeFrame;
    // Asked after every frame (after afterFrame): true ends the run there.
    std::function<bool()> stop;
    // When set, every frame advances the game by this many seconds whatever the clock says, so
    // frame N shows the same moment as frame N of a headless run; losing focus does not pause it
    // and frames are not paced.
    std::optional<float> fixedFrameSeconds;
};

class Application {
public:
    static constexpr float kMaxFrameSeconds = 0.1f;
    // Sleep per frame while the window is away, so a hidden window does not spin the CPU.
    static constexpr int kAwaySleepMilliseconds = 16;

    // False with a message when no window can be opened.
    bool Open(const WindowSettings& settings, std::string& error);
    // Runs frames as the settings say. False with a message when the screenshot cannot be
    // written. FramesRun() tells how many frames this run ran either way.
    bool Run(Runtime& runtime, const RunSettings& settings, std::string& error);
    long FramesRun() const { return _frames; }

    // Real seconds between two frames as the frame loop uses them.
    static float FrameSeconds(double elapsed);

    Window& GetWindow() { return _window; }

private:
    Window _window;
    FocusPause _pause;
    // After the window, so it closes before the window shuts SDL down.
    AudioDevice _audio;
    long _frames = 0;

    bool SaveScreenshot(const std::filesystem::path& path, std::string& error) const;
};

}  // namespace engine
