// Mixing cost: 32 voices of shipped sounds (looping, at varied pitches and pans) mixed into one
// second of stereo output per iteration. "per_audio_second" is the time that second costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"

namespace {

constexpr int kVoices = 32;
constexpr int kDeviceBuffer = 1024;  // frames the audio device asks for at a time

void BM_Mix32Voices(benchmark::State& state) {
    const char* sounds[] = {"Sounds/Minigun Whine", "Sounds/Rotor",      "Sounds/Explosion",
                            "Sounds/Coin",          "Sounds/Raid Music", "Sounds/Minigun Shot"};
    engine::Mixer mixer;
    int started = 0;
    for (int i = 0; started < kVoices; ++i) {
        auto sound = engine::SoundBank::Load(sounds[i % std::size(sounds)]);
        // A sound's own cap would keep only a few voices of it; a copy lifts the cap.
        auto copy = std::make_shared<engine::Sound>(*sound);
        copy->maxVoices = kVoices;
        copy->pitchJitter = 0;
        copy->chain = {};
        mixer.Play(copy, {.volume = 0.3f,
                          .pitch = 0.8f + 0.02f * static_cast<float>(i),
                          .pan = -1 + 2 * static_cast<float>(i) / kVoices,
                          .loop = true});
        ++started;
    }
    std::vector<float> out(kDeviceBuffer * engine::Mixer::kChannels);
    for (auto _ : state) {
        for (int done = 0; done < engine::Sound::kSampleRate; done += kDeviceBuffer)
            mixer.Render(out.data(), kDeviceBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.VoiceCount();
    state.counters["per_audio_second"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
