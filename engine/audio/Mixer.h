#pragma once
// Mixer: plays sounds as voices and mixes them into interleaved stereo float samples at
// Sound::kSampleRate, through bus volumes, a master volume and a soft limiter.
//
//   VoiceHandle v = mixer.Play(sound, {.volume = 0.5f, .pan = -0.3f, .loop = true});
//   mixer.SetVoice(v, 0.8f, 1.2f, 0);   // volume, pitch, pan; changes glide over a few ms
//   mixer.Stop(v, 0.1f);                // fades out, then frees the voice
//   mixer.Render(out, frames);          // the audio device's thread, or a test
//
// Limits: at most kMaxVoices voices; a sound plays at most its maxVoices at once (a further play
// fades the oldest of them out quickly), so a burst never piles up. The master bus passes a
// limiter that holds every sample under kCeiling. While paused the output fades to silence and
// time stands still for every voice. All methods are safe to call from any thread.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Sound.h"

namespace engine {

// Names one voice; reads as not playing once the voice has ended, even if its slot is reused.
struct VoiceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no voice

    explicit operator bool() const { return generation != 0; }
};

struct PlaySettings {
    float volume = 1;
    float pitch = 1;  // playback rate: 2 is an octave up and twice as fast
    float pan = 0;    // -1 left .. 1 right
    bool loop = false;
    float fadeIn = 0;  // seconds
};

class Mixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr float kCeiling = 0.89f;  // about -1 dB below full scale
    static constexpr float kStealFadeSeconds = 0.005f;
    static constexpr float kStopFadeSeconds = 0.02f;
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 8;

    // A voice of `sound` (null plays nothing and returns an empty handle). The sound's own
    // volume, pitch jitter, chain and loop flag (or settings.loop) apply.
    VoiceHandle Play(std::shared_ptr<const Sound> sound, const PlaySettings& settings);
    void SetVoice(VoiceHandle voice, float volume, float pitch, float pan);
    void Stop(VoiceHandle voice, float fadeSeconds = kStopFadeSeconds);
    void StopAll(float fadeSeconds = kStopFadeSeconds);
    // Playing and not fading out after a Stop.
    bool Playing(VoiceHandle voice) const;
    // Voices not fading out: of one sound, or all.
    int VoiceCount(const Sound& sound) const;
    int VoiceCount() const;

    // 0..1 each; mute is a master volume of 0.
    void SetBusVolume(AudioBus bus, float volume);
    void SetMasterVolume(float volume);
    void SetPaused(bool paused);

    // Mixes the next `frames` frames into `out` (frames * kChannels floats, overwritten).
    void Render(float* out, int frames);
    // Lets `frames` frames pass without mixing them: voices advance and end as if heard.
    void Skip(int frames);
    // Ends every voice at once and forgets chains, volumes stay. A new run starts here.
    void Reset();
    // Sounds of playing voices whose samples were left unmade (Sound::unmadeLength).
    std::vector<std::shared_ptr<const Sound>> UnmadeSounds() const;
    // Voices playing `unmade` play `made` from where they are; `made` must be as long.
    void Replace(const Sound& unmade, std::shared_ptr<const Sound> made);

private:
    struct Voice {
        std::shared_ptr<const Sound> sound;
        uint32_t generation = 0;
        double position = 0;  // in samples of the sound
        float volume = 1, pitch = 1, pan = 0;
        bool loop = false;
        float gainLeft = 0, gainRight = 0;  // reached at the end of the last block
        float fade = 1, fadeTarget = 1, fadePerFrame = 0;
        bool stopping = false;
        int64_t started = 0;
    };
    struct ChainState {
        int64_t last = 0;
        int step = 0;
    };

    mutable std::mutex _mutex;
    std::array<Voice, kMaxVoices> _voices;
    uint32_t _nextGeneration = 1;
    std::map<const Sound*, ChainState> _chains;
    std::array<float, 2> _busVolume{1, 1};
    float _master = 1, _masterNow = 1;
    bool _paused = false;
    float _pauseGain = 1;
    float _limiterEnvelope = 0;
    int64_t _clock = 0;  // frames rendered or skipped
    uint32_t _random = 0x9E3779B9u;

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    Voice& FreeSlot();
    void CapVoices(const Sound& sound);
    void StartFade(Voice& voice, float target, float seconds, bool stopping);
    float Jitter(float amount);
    float ChainPitch(const Sound& sound);
    void TargetGains(const Voice& voice, float& left, float& right) const;
    void RenderBlock(float* out, int frames);
    // Advances a voice's fade and position by `frames`; false when the voice has ended.
    static bool Advance(Voice& voice, int frames);
    void Limit(float* out, int frames);
};

}  // namespace engine
