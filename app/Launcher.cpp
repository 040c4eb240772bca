#include "app/Launcher.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <tuple>

#include "app/AutoStart.h"
#include "app/Autoplay.h"
#include "app/ContentCheck.h"
#include "app/HelpText.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/RaidWatch.h"
#include "app/TextureBake.h"
#include "engine/app/Application.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/Quote.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Currency.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"
#include "game/debug/DebugPanel.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60;
// An autoplay raid that has not ended after this many frames (20 minutes) is stuck.
constexpr long kAutoplayFramesPerRaid = 20 * 60 * 60;
// The saved multisampling of the window (samples a pixel); absent: the window's own default.
constexpr const char* kMsaaPref = "msaa";
// The saved OpenGL profile of the window, an index into Options::kGlProfiles.
constexpr const char* kGlPref = "gl";

// How one run of frames ended.
struct RunEnd {
    long frames = 0;
    int exitCode = kExitOk;
};

int Fail(int exitCode, const std::string& message) {
    std::fprintf(stderr, "rotorguard: %s\n", message.c_str());
    return exitCode;
}

// A folder that is not there is a typo on the command line, not a place for a new save; only the
// default store makes its own folder.
bool PrefsFolderMissing(const std::string& prefsPath) {
    const std::filesystem::path folder = std::filesystem::path(prefsPath).parent_path();
    std::error_code ec;
    return !folder.empty() && !std::filesystem::is_directory(folder, ec);
}

int GlProfileIndex(const std::string& name) {
    const auto& names = Options::kGlProfiles;
    return static_cast<int>(std::find(std::begin(names), std::end(names), name) -
                            std::begin(names));
}

// The saved profile; an index out of range (a store written by hand) is the default.
engine::GlProfile SavedGlProfile() {
    constexpr engine::GlProfile kProfiles[] = {engine::GlProfile::Auto, engine::GlProfile::Core,
                                               engine::GlProfile::Es};
    static_assert(std::size(kProfiles) == std::size(Options::kGlProfiles));
    const int saved = engine::Prefs::GetInt(kGlPref, 0);
    return saved >= 0 && saved < static_cast<int>(std::size(kProfiles)) ? kProfiles[saved]
                                                                        : engine::GlProfile::Auto;
}

bool OpenStore(const Options& options) {
    if (!options.prefsPath.empty() && PrefsFolderMissing(options.prefsPath)) {
        Fail(kExitStoreError,
             "--prefs " + engine::Quote(options.prefsPath) + ": there is no folder " +
                 engine::Quote(std::filesystem::path(options.prefsPath).parent_path().string()));
        return false;
    }
    std::filesystem::path path = options.prefsPath.empty()
                                     ? engine::Prefs::DefaultStorePath()
                                     : std::filesystem::path(options.prefsPath);
    std::string error;
    auto store = engine::PrefsStore::Open(path, error);
    if (!store) {
        Fail(kExitStoreError, error);
        return false;
    }
    if (store->SharedWithAnotherGame()) {
        std::fprintf(stderr,
                     "rotorguard: another running game uses the progress store %s; whichever "
                     "saves last overwrites the other's progress\n",
                     engine::Quote(path.string()).c_str());
    }
    engine::Prefs::Install(std::move(store));
    for (const auto& [key, value] : options.setPrefs)
        engine::Prefs::SetInt(key, value);
    if (options.msaa)
        engine::Prefs::SetInt(kMsaaPref, *options.msaa);
    if (options.gl)
        engine::Prefs::SetInt(kGlPref, GlProfileIndex(*options.gl));
    return true;
}

void SeedRandom(const Options& options) {
    auto seed = options.seed.value_or(
        options.headless ? 0ul
                         : static_cast<unsigned long>(
                               std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::Seed(seed);
}

bool OpenWindow(engine::Application& app, const Options& options) {
    engine::WindowSettings settings;
    const int samples = engine::Prefs::GetInt(kMsaaPref, -1);
    if (Options::ValidMsaa(samples))
        settings.samples = samples;
    settings.gl = SavedGlProfile();
    // The game's cache folder, beside the made sounds.
    settings.hintFolder = engine::SoundBank::DefaultCacheFolder();
    if (options.window) {
        std::tie(settings.width, settings.height) = *options.window;
        settings.fullscreen = false;
    }
    std::string error;
    if (app.Open(settings, error))
        return true;
    std::fprintf(stderr,
                 "rotorguard: %s (use --headless to run without one, or "
                 "xvfb-run -a %s for a virtual screen)\n",
                 error.c_str(),
                 options.commandLine.empty() ? "rotorguard ..." : options.commandLine.c_str());
    return false;
}

// -1 with a message listing the scenes when the name or index names no scene of the build.
int StartScene(const Options& options, const engine::SceneSource& scenes, std::string& error) {
    if (options.scene.empty())
        return 0;
    const int count = scenes.Count();
    int index = -1;
    const char* end = options.scene.data() + options.scene.size();
    auto [ptr, ec] = std::from_chars(options.scene.data(), end, index);
    if (ec != std::errc{} || ptr != end) {
        index = -1;
        for (int i = 0; i < count && index < 0; ++i) {
            if (scenes.Name(i) == options.scene)
                index = i;
        }
    }
    if (index < 0 || index >= count) {
        error = "--scene: no scene " + engine::Quote(options.scene) + " in the build; its " +
                std::to_string(count) + " scenes are " + SceneList(scenes) + " (or 0 to " +
                std::to_string(count - 1) + ")";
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

namespace {

// The content's scenes and the first one to load: the scene of --scene or the launch scene.
// Told before a window opens, so a mistyped name costs no window.
struct FirstScene {
    std::unique_ptr<engine::ContentSceneSource> source;
    int index = 0;
};

int FindFirstScene(const Options& options, FirstScene& first) {
    std::string error;
    first.source = engine::ContentSceneSource::FromBuildFile(error);
    if (!first.source)
        return Fail(kExitContentError, error);
    first.index = StartScene(options, *first.source, error);
    if (first.index < 0)
        return Fail(kExitUsage, error);
    return kExitOk;
}

int LoadFirstScene(engine::Runtime& runtime, FirstScene& first) {
    runtime.SetSceneSource(std::move(first.source));
    std::string error;
    if (!runtime.LoadSceneNow(first.index, error))
        return Fail(kExitContentError, error);
    return kExitOk;
}

// What a run does around each frame: the replayed or recorded pointer, the scripted start
// press, and the raid to follow.
class FrameHooks {
public:
    FrameHooks(const Options& options, RaidWatch& raid) : _options(options), _raid(raid) {
        if (options.autoplay)
            _autoplay.emplace(options.raids.value_or(1), stdout,
                              *GunnerSkill::Named(options.autoplaySkill.value_or("good")),
                              options.seed.value_or(0));
    }

    // Usage errors of --replay and --record; false with the message printed.
    bool Open() {
        std::string error;
        if (Replaying() && !_replay.Load(_options.replayPath, error)) {
            Fail(kExitUsage, "--replay " + error);
            return false;
        }
        if (Recording() && !_recorder.Open(_options.recordPath, error)) {
            Fail(kExitUsage, error);
            return false;
        }
        engine::Input::SetPointerScripted(Replaying() || _autoplay);
        return true;
    }

    // A replay runs as long as its recording unless told otherwise.
    std::optional<long> FrameLimit() const {
        if (_options.frames)
            return _options.frames;
        if (_autoplay)
            return kAutoplayFramesPerRaid * _options.raids.value_or(1);
        return _replay.EndFrame();
    }
    // Autoplay has played every raid it was asked for; with --frames the run goes on to the end.
    bool Done() const { return _autoplay && _autoplay->Done() && !_options.frames; }

    // The frame's length when the replay gives one.
    std::optional<float> BeforeFrame(long frame) {
        std::optional<float> seconds;
        if (Replaying())
            seconds = _replay.BeginFrame(frame);
        if (Recording())
            _recorder.BeforeFrame(frame);
        _autoStart.BeforeFrame();
        if (_autoplay) {
            const float last = engine::Time::UnscaledDeltaTime();
            _autoplay->BeforeFrame(last > 0 ? last : kHeadlessFrameSeconds);
        }
        return seconds;
    }

    void AfterFrame(long framesDone) {
        if (_options.start)
            _autoStart.AfterFrame();
        _raid.Follow();
        if (_autoplay)
            _autoplay->AfterFrame();
        if (Recording())
            _recorder.AfterFrame(framesDone, engine::Time::UnscaledDeltaTime());
    }

    bool Close(long frames) {
        if (_autoplay)
            _autoplay->Finish();
        if (StoppedAtTheDefaultLength(frames))
            std::fprintf(stderr,
                         "rotorguard: --replay %s has no end line; stopped at the default %ld "
                         "frames (--frames N runs it longer)\n",
                         engine::Quote(_options.replayPath).c_str(), frames);
        std::string error;
        if (Recording() && !_recorder.Close(frames, error)) {
            Fail(kExitUsage, error);
            return false;
        }
        return true;
    }

private:
    bool Replaying() const { return !_options.replayPath.empty(); }
    bool StoppedAtTheDefaultLength(long frames) const {
        return Replaying() && !_replay.EndFrame() && !_options.frames && _options.headless &&
               frames == Options::kDefaultHeadlessFrames;
    }
    bool Recording() const { return !_options.recordPath.empty(); }

    const Options& _options;
    RaidWatch& _raid;
    InputScript _replay;
    InputRecorder _recorder;
    AutoStart _autoStart;
    std::optional<Autoplay> _autoplay;
};

// A scene that fails to load during the run leaves the game without one to go on with; the
// runtime has logged its message.
bool SceneLoadFailed(const engine::Runtime& runtime) {
    return !runtime.LastLoadError().empty();
}

RunEnd RunHeadless(engine::Runtime& runtime, FrameHooks& hooks) {
    RunEnd end;
    const long frames = hooks.FrameLimit().value_or(Options::kDefaultHeadlessFrames);
    while (end.frames < frames && !SceneLoadFailed(runtime) && !hooks.Done() &&
           !engine::Platform::QuitRequested()) {
        runtime.Frame(hooks.BeforeFrame(end.frames + 1).value_or(kHeadlessFrameSeconds));
        hooks.AfterFrame(++end.frames);
    }
    return end;
}

RunEnd RunWindowed(engine::Application& app, engine::Runtime& runtime, const Options& options,
                   FrameHooks& hooks) {
    engine::RunSettings run;
    run.frames = hooks.FrameLimit();
    run.screenshot = options.screenshotPath;
    run.beforeFrame = [&](long frame) { return hooks.BeforeFrame(frame); };
    run.afterFrame = [&](long done) { hooks.AfterFrame(done); };
    run.stop = [&] { return SceneLoadFailed(runtime) || hooks.Done(); };
    // A screenshot shows the frame a headless run would reach, however fast the window draws.
    if (!options.screenshotPath.empty())
        run.fixedFrameSeconds = kHeadlessFrameSeconds;
    std::string error;
    RunEnd end;
    if (!app.Run(runtime, run, error))
        end.exitCode = Fail(kExitWindowError, "--screenshot: " + error);
    end.frames = app.FramesRun();
    return end;
}

// Ends the runtime (its last frame's work commits the progress) and reports how the run went.
int Finish(engine::Runtime& runtime, const RaidWatch& raid, FrameHooks& hooks, const RunEnd& end) {
    std::string summary = SummaryLine(raid.Result(), end.frames) +
                          " soldierKills=" + std::to_string(raid.SoldierKills());
    runtime.Shutdown();
    if (end.exitCode != kExitOk)
        return end.exitCode;
    if (!hooks.Close(end.frames))
        return kExitUsage;
    if (SceneLoadFailed(runtime))
        return kExitContentError;
    std::printf("%s\n", summary.c_str());
    std::string error;
    if (!engine::Prefs::CommitAtExit(error))
        return Fail(kExitStoreError, error + "; this run's progress was not saved");
    return kExitOk;
}

}  // namespace

int RunGame(const Options& options) {
    if (!options.contentDir.empty())
        engine::SetContentRoot(options.contentDir);
    if (std::string problem = engine::ContentRootProblem(); !problem.empty())
        return Fail(kExitContentError, problem);
    if (!options.bakeTextures.empty())
        return BakeTextures(options);
    if (options.checkContent)
        return CheckContent();
    RaidWatch raid;
    FrameHooks hooks(options, raid);
    if (!hooks.Open())
        return kExitUsage;
    FirstScene first;
    if (int code = FindFirstScene(options, first); code != kExitOk)
        return code;
    if (!OpenStore(options))
        return kExitStoreError;
    SeedRandom(options);
    DebugPanel::SetAvailable(options.debug);
    // Opened before the runtime, so the first scene sees the real screen size, and closed after
    // it, so the renderer frees its GPU objects while the context lives.
    engine::Application app;
    if (!options.headless && !OpenWindow(app, options))
        return kExitWindowError;
    // Levels voxelised once are read back on later runs.
    engine::NavMesh::SetCacheFolder(engine::SoundBank::DefaultCacheFolder());
    engine::Runtime runtime;
    if (int code = LoadFirstScene(runtime, first); code != kExitOk)
        return code;
    raid.Follow();
    RunEnd end =
        options.headless ? RunHeadless(runtime, hooks) : RunWindowed(app, runtime, options, hooks);
    return Finish(runtime, raid, hooks, end);
}
