// A whole raid of the first level, played headless by the autoplay player: the game's frame rate
// with every system at work (walkers, enemies, bullets, bodies, effects), and how many times
// faster than real time it runs (60 frames are one second of play).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/core/KeySave.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// A raid that has not ended by then is stuck; the benchmark says so instead of hanging.
constexpr long kFrameLimit = 20 * 60 * 60;

void BM_AutoplayRaidLevel01(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    long frames = 0;
    double seconds = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        engine::Prefs::Install(nullptr);
        KeySave::SetInt(KeySave::aliveCollectors, 4);
        engine::Random::Seed(seed++);
        engine::Runtime runtime;
        std::string error;
        runtime.SetSceneSource(engine::ContentSceneSource::FromBuildFile(error));
        if (!runtime.LoadSceneNow(engine::SceneManager::BuildIndexOf("level_01"), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Autoplay player(1, nullptr);
        const auto start = std::chrono::steady_clock::now();
        long raidFrames = 0;
        while (!player.Done() && raidFrames < kFrameLimit) {
            player.BeforeFrame(kFrameSeconds);
            runtime.Frame(kFrameSeconds);
            player.AfterFrame();
            ++raidFrames;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += raidFrames;
        runtime.Shutdown();
        if (!player.Done()) {
            state.SkipWithError("the raid did not end");
            return;
        }
    }
    state.counters["frames_per_raid"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["fps"] = static_cast<double>(frames) / seconds;
    state.counters["x_realtime"] = static_cast<double>(frames) * kFrameSeconds / seconds;
}
BENCHMARK(BM_AutoplayRaidLevel01)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
