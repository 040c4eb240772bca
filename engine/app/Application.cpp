#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/app/FramePacer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr long kNoFrameLimit = -1;
// The first frame counts as one at the usual rate, not as the time spent loading.
constexpr std::chrono::milliseconds kFirstFrame{16};

}  // namespace

bool Application::Open(const WindowSettings& settings, std::string& error) {
    return _window.Open(settings, error);
}

float Application::FrameSeconds(double elapsed) {
    // A stall of 0.25 s becomes 0.1 s.
    return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(kMaxFrameSeconds)));
}

bool Application::Run(Runtime& runtime, const RunSettings& settings, std::string& error) {
    using Clock = std::chrono::steady_clock;
    _frames = 0;
    long last = settings.frames.value_or(settings.screenshot.empty() ? kNoFrameLimit : 1);
    if (!settings.fixedFrameSeconds && settings.screenshot.empty()) {
        std::string soundError;
        // Set first: opening the device makes the sounds already playing.
        SoundBank::SetCacheFolder(SoundBank::DefaultCacheFolder());
        if (!_audio.Open(soundError))
            Log::Warning(soundError);
    }
    auto previous = Clock::now() - kFirstFrame;
    // A scripted run on a fixed clock has no real time to keep.
    std::optional<FramePacer> pacer;
    if (!_window.Vsync() && !settings.fixedFrameSeconds)
        pacer.emplace(_window.RefreshRate());
    while (_frames != last) {
        _window.PollEvents();
        if (_window.QuitRequested() || Platform::QuitRequested())
            break;
        std::optional<float> seconds = settings.fixedFrameSeconds;
        if (settings.beforeFrame) {
            if (std::optional<float> scripted = settings.beforeFrame(_frames + 1))
                seconds = scripted;
        }
        // A run on a fixed clock is scripted: it plays on whether or not the window has focus.
        _pause.Update(_window.Paused() && !seconds);
        Audio::SetAway(_pause.Active());
        Platform::SetWindowAway(_pause.Active());
        if (_pause.Active())
            std::this_thread::sleep_for(std::chrono::milliseconds(kAwaySleepMilliseconds));
        auto now = Clock::now();
        runtime.Frame(
            seconds.value_or(FrameSeconds(std::chrono::duration<double>(now - previous).count())));
        previous = now;
        ++_frames;
        if (settings.afterFrame)
            settings.afterFrame(_frames);
        if (_frames == last && !settings.screenshot.empty() &&
            !SaveScreenshot(settings.screenshot, error))
            return false;
        if (settings.stop && settings.stop())
            return true;
        // The window closes after the last frame: showing it would only cost the wait.
        if (_frames == last)
            break;
        _window.Present();
        if (pacer) {
            pacer->SetRate(_window.RefreshRate());
            pacer->Wait();
        }
    }
    _audio.Close();
    if (!settings.screenshot.empty() && _frames != last) {
        error = "The window closed before frame " + std::to_string(last) + "; no screenshot saved";
        return false;
    }
    return true;
}

bool Application::SaveScreenshot(const std::filesystem::path& path, std::string& error) const {
    Image image = RenderSystem::Screenshot();
    if (image.Empty()) {
        error = "No frame to save: nothing was drawn";
        return false;
    }
    // Write returns its message, empty on success.
    error = Png::Write(path, image);
    return error.empty();
}

}  // namespace engine
