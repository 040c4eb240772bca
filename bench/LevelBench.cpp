// Loading the largest level (voxelising its navigation or reading it back), and one headless raid
// of each kind of level (the first, the last and largest, a hero level), played by the autoplay
// player, timed in-process. `x_realtime` counts the game's own frame loop only (Runtime::Frame:
// every behaviour, physics, navigation, sound), not the player that decides the finger between
// frames; `x_realtime_with_player` counts both. 60 frames are one second of play. `x_realtime_cpu`
// is the frame loop again on the thread's CPU time, which a machine shared with other work disturbs
// far less than the wall clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Autoplay.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/prefs/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.0f / 60;
// A raid that has not ended by then is stuck; the benchmark says so instead of hanging.
constexpr long kFrameLimit = 20 * 60 * 60;
constexpr uint64_t kSeed = 5;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void PlayRaid(benchmark::State& state, const char* scene) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    long frames = 0;
    double frameSeconds = 0, allSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        engine::Prefs::Install(nullptr);
        engine::Random::Seed(kSeed);
        engine::Runtime runtime;
        std::string error;
        runtime.SetSceneSource(engine::ContentSceneSource::FromBuildFile(error));
        if (!runtime.LoadSceneNow(engine::SceneManager::BuildIndexOf(scene), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Autoplay player(1, nullptr);
        const Clock::time_point start = Clock::now();
        long raidFrames = 0;
        while (!player.Done() && raidFrames < kFrameLimit) {
            player.BeforeFrame(kFrameSeconds);
            const Clock::time_point frameStart = Clock::now();
            const double cpuStart = ThreadSeconds();
            runtime.Frame(kFrameSeconds);
            cpuSeconds += ThreadSeconds() - cpuStart;
            frameSeconds += Since(frameStart);
            player.AfterFrame();
            ++raidFrames;
        }
        allSeconds += Since(start);
        frames += raidFrames;
        runtime.Shutdown();
        if (!player.Done()) {
            state.SkipWithError("the raid did not end");
            return;
        }
    }
    const double played = static_cast<double>(frames) * kFrameSeconds;
    state.counters["frames_per_raid"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = played / frameSeconds;
    state.counters["x_realtime_with_player"] = played / allSeconds;
    state.counters["x_realtime_cpu"] = played / cpuSeconds;
}

// Loading the largest level as a fresh process does before its first frame: content,
// templates, physics and the navigation mesh.
bool LoadLevel10(std::string& error) {
    engine::Prefs::Install(nullptr);
    engine::Runtime runtime;
    runtime.SetSceneSource(engine::ContentSceneSource::FromBuildFile(error));
    const bool loaded = runtime.LoadSceneNow(engine::SceneManager::BuildIndexOf("level_10"), error);
    runtime.Shutdown();
    return loaded;
}

void TimeLoads(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    for (auto _ : state) {
        engine::Prefs::Install(nullptr);
        engine::Runtime runtime;
        std::string error;
        runtime.SetSceneSource(engine::ContentSceneSource::FromBuildFile(error));
        if (!runtime.LoadSceneNow(engine::SceneManager::BuildIndexOf("level_10"), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        runtime.Shutdown();
        state.ResumeTiming();
    }
}

void BM_LoadLevel10(benchmark::State& state) {
    engine::NavMesh::SetCacheFolder({});
    TimeLoads(state);
}

// As a player's second run loads it: the navigation layers voxelised by the first are read back.
void BM_LoadLevel10KeptLayers(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rotorguard-bench-" + std::to_string(getpid()));
    engine::NavMesh::SetCacheFolder(folder);
    std::string error;
    if (!LoadLevel10(error))
        state.SkipWithError(error.c_str());
    else
        TimeLoads(state);
    engine::NavMesh::SetCacheFolder({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void BM_RaidLevel01(benchmark::State& state) {
    PlayRaid(state, "level_01");
}
void BM_RaidLevel10(benchmark::State& state) {
    PlayRaid(state, "level_10");
}
void BM_RaidHero01(benchmark::State& state) {
    PlayRaid(state, "hero_01");
}

BENCHMARK(BM_LoadLevel10)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLevel10KeptLayers)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaidLevel01)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaidLevel10)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaidHero01)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
