#include "app/Launcher.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "app/RaidWatch.h"
#include "app/StartPress.h"
#include "app/TextureBake.h"
#include "engine/app/Application.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Currency.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60;

bool OpenStore(const Options& options) {
    std::filesystem::path path = options.prefsPath.empty()
                                     ? engine::Prefs::DefaultStorePath()
                                     : std::filesystem::path(options.prefsPath);
    std::string error;
    auto store = engine::PrefsStore::Open(path, error);
    if (!store) {
        std::fprintf(stderr, "rotorguard: %s\n", error.c_str());
        return false;
    }
    engine::Prefs::Install(std::move(store));
    for (const auto& [key, value] : options.setPrefs)
        engine::Prefs::SetInt(key, value);
    return true;
}

// -1 with a message when the name or index names no scene of the build.
int StartScene(const Options& options, std::string& error) {
    if (options.scene.empty())
        return 0;
    int count = engine::SceneManager::SceneCount();
    int index = -1;
    const char* end = options.scene.data() + options.scene.size();
    auto [ptr, ec] = std::from_chars(options.scene.data(), end, index);
    if (ec != std::errc{} || ptr != end)
        index = engine::SceneManager::BuildIndexOf(options.scene);
    if (index < 0 || index >= count) {
        error = "--scene: no scene \"" + options.scene + "\" in the build (" +
                std::to_string(count) + " scenes)";
        return -1;
    }
    return index;
}

const char* StateName() {
    Game* game = Game::Instance();
    if (!game)
        return "none";
    switch (game->GameState()) {
        case Game::State::menu:
            return "menu";
        case Game::State::game:
            return "game";
        case Game::State::end:
            return "end";
    }
    return "none";
}

}  // namespace

std::string SummaryLine(const std::string& result, long frames) {
    return "scene=" + engine::SceneManager::ActiveSceneName() + " state=" + StateName() +
           " result=" + result + " level=" + std::to_string(KeySave::GetInt(KeySave::level)) +
           " money=" + std::to_string(Currency::Money()) +
           " gears=" + std::to_string(Currency::Gears()) + " frames=" + std::to_string(frames);
}

int RunGame(const Options& options) {
    if (!options.bakeTextures.empty())
        return BakeTextures(options);
    if (!OpenStore(options))
        return kExitStoreError;
    auto seed = options.seed.value_or(
        options.headless ? 0ul
                         : static_cast<unsigned long>(
                               std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::Seed(seed);

    // Opened before the runtime, so the first scene sees the real screen size, and closed after
    // it, so the renderer frees its GPU objects while the context lives.
    engine::Application app;
    std::string windowError;
    if (!options.headless && !app.Open({}, windowError)) {
        std::fprintf(stderr, "rotorguard: %s (--headless runs without a window)\n",
                     windowError.c_str());
        return kExitWindowError;
    }
    engine::Runtime runtime;
    std::string error;
    auto source = engine::ContentSceneSource::FromBuildFile(error);
    if (!source) {
        std::fprintf(stderr, "rotorguard: %s\n", error.c_str());
        return kExitContentError;
    }
    runtime.SetSceneSource(std::move(source));
    int start = StartScene(options, error);
    if (start < 0) {
        std::fprintf(stderr, "rotorguard: %s\n", error.c_str());
        return kExitUsage;
    }
    if (!runtime.LoadSceneNow(start, error)) {
        std::fprintf(stderr, "rotorguard: %s\n", error.c_str());
        return kExitContentError;
    }
    RaidWatch raid;
    raid.Follow();
    auto afterFrame = [&](long done) {
        if (done == 1 && options.start && !PressStart())
            std::fprintf(stderr, "rotorguard: --start: the scene has no raid to start\n");
        raid.Follow();
    };
    long frames = 0;
    if (options.headless) {
        frames = options.frames.value_or(Options::kDefaultHeadlessFrames);
        for (long i = 0; i < frames; ++i) {
            runtime.Frame(kHeadlessFrameSeconds);
            afterFrame(i + 1);
        }
    } else {
        engine::RunSettings run;
        run.frames = options.frames;
        run.screenshot = options.screenshotPath;
        run.afterFrame = afterFrame;
        // A screenshot shows the frame a headless run would reach, however fast the window draws.
        if (!options.screenshotPath.empty())
            run.fixedFrameSeconds = kHeadlessFrameSeconds;
        bool ran = app.Run(runtime, run, windowError);
        frames = app.FramesRun();
        if (!ran) {
            runtime.Shutdown();
            std::fprintf(stderr, "rotorguard: --screenshot: %s\n", windowError.c_str());
            return kExitWindowError;
        }
    }
    std::string summary =
        SummaryLine(raid.Result(), frames) + " soldierKills=" + std::to_string(raid.SoldierKills());
    runtime.Shutdown();
    std::printf("%s\n", summary.c_str());
    return kExitOk;
}
