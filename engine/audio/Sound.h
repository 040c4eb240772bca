#pragma once
// Sound: one synthesised clip, mono samples at Sound::kSampleRate, and how the mixer plays it.
// Sounds are immutable once made and shared between the game thread and the audio thread.
#include <string>
#include <vector>

namespace engine {

enum class AudioBus { effects = 0, music = 1 };

struct Sound {
    static constexpr int kSampleRate = 48000;
    static constexpr int kDefaultMaxVoices = 4;

    // A quick run of plays climbs in pitch: each play within `window` seconds of the last one
    // sounds `semitones` higher than it, up to `steps` steps; a pause starts the run again.
    struct Chain {
        float window = 0;  // 0: no chain
        float semitones = 1;
        int steps = 12;
    };

    std::string path;  // content path, for messages
    std::vector<float> samples;
    // The length in samples of a sound whose samples were left unmade because nothing could
    // hear them; the mixer times it as if it played.
    size_t unmadeLength = 0;
    AudioBus bus = AudioBus::effects;
    float volume = 1;
    // Voices of this sound at once; a further play takes the place of the oldest.
    int maxVoices = kDefaultMaxVoices;
    bool loop = false;
    // Each play picks a pitch within this fraction around the asked one, so repeats differ.
    float pitchJitter = 0;
    Chain chain;

    size_t Length() const { return samples.empty() ? unmadeLength : samples.size(); }
    double Seconds() const { return static_cast<double>(Length()) / kSampleRate; }
};

}  // namespace engine
