#pragma once
// Measures of mixed output (interleaved stereo) and sounds made in code for audio tests.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundBank.h"

namespace audiotest {

constexpr int kChannels = engine::Mixer::kChannels;
constexpr int kLeft = 0;
constexpr int kRight = 1;

inline int Frames(float seconds) {
    return static_cast<int>(seconds * engine::Sound::kSampleRate);
}

// Root mean square of one channel.
inline float Rms(const std::vector<float>& out, int channel) {
    double sum = 0;
    size_t count = out.size() / kChannels;
    for (size_t i = 0; i < count; ++i)
        sum += out[i * kChannels + channel] * out[i * kChannels + channel];
    return count ? static_cast<float>(std::sqrt(sum / count)) : 0;
}
inline float Rms(const std::vector<float>& out) {
    return std::max(Rms(out, kLeft), Rms(out, kRight));
}

inline float Peak(const std::vector<float>& out) {
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// Sign changes per second on the left channel: twice the pitch of a pure tone.
inline float Crossings(const std::vector<float>& out) {
    int crossings = 0;
    for (size_t i = kChannels; i < out.size(); i += kChannels)
        crossings += (out[i] >= 0) != (out[i - kChannels] >= 0);
    return static_cast<float>(crossings) * engine::Sound::kSampleRate /
           static_cast<float>(out.size() / kChannels);
}

inline std::vector<float> Render(engine::Mixer& mixer, float seconds) {
    std::vector<float> out(static_cast<size_t>(Frames(seconds)) * kChannels);
    mixer.Render(out.data(), Frames(seconds));
    return out;
}

// A steady sine of `amplitude`, `seconds` long.
inline std::shared_ptr<engine::Sound> Tone(float hz, float seconds, float amplitude = 0.5f) {
    auto sound = std::make_shared<engine::Sound>();
    sound->path = "tests/tone";
    sound->samples.resize(static_cast<size_t>(Frames(seconds)));
    for (size_t i = 0; i < sound->samples.size(); ++i)
        sound->samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz *
                                                                    static_cast<double>(i) /
                                                                    engine::Sound::kSampleRate));
    return sound;
}

// Voices of the game's mixer playing the sound at `path` now; -1 when it does not load.
inline int VoicesOf(const char* path) {
    const std::shared_ptr<const engine::Sound> sound = engine::SoundBank::Load(path);
    return sound ? engine::Audio::GetMixer().VoiceCount(*sound) : -1;
}

}  // namespace audiotest
