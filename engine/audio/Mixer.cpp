/*
 * Mixes up to a fixed number of voices into limited stereo, in short blocks. Play claims a slot
 * and returns a handle of slot and generation; each block then adds the voices at gliding gains,
 * advances them and frees those that ended, and master volume, pause fade and limiter follow. Skip
 * advances the same voices without mixing. One mutex guards all of this state: the public methods
 * take it, and the private helpers expect it to be held, since it is not recursive.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {

// Mixing runs in blocks this long; volume, pan and fade changes glide across one block, so
// nothing steps audibly (about 5 ms).
constexpr int kBlockFrames = 256;
constexpr float kLimiterReleaseSeconds = 0.12f;
constexpr float kRate = Sound::kSampleRate;

// Seconds to whole frames at the mixer's rate: 0.005 s is 240 frames.
int64_t Frames(float seconds) {
    return static_cast<int64_t>(std::lround(seconds * kRate));
}

}  // namespace

// A slot without a sound is free. The generation check rejects a handle whose slot has since gone
// to another voice, so late calls on an ended voice do nothing.
Mixer::Voice* Mixer::Find(VoiceHandle handle) {
    if (!handle || handle.slot >= _voices.size())
        return nullptr;
    Voice& voice = _voices[handle.slot];
    return voice.sound && voice.generation == handle.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceHandle handle) const {
    return const_cast<Mixer*>(this)->Find(handle);
}

// Prefers a free slot; with none, the oldest effect is cut off at once, and music only when every
// voice is music. Reading oldest->sound is valid because an empty first slot returns on the first
// pass.
Mixer::Voice& Mixer::FreeSlot() {
    Voice* oldest = &_voices[0];
    for (Voice& voice : _voices) {
        if (!voice.sound)
            return voice;
        // Music is never taken for a sound effect.
        bool music = voice.sound->bus == AudioBus::music;
        bool oldestMusic = oldest->sound->bus == AudioBus::music;
        if ((oldestMusic && !music) || (music == oldestMusic && voice.started < oldest->started))
            oldest = &voice;
    }
    oldest->sound.reset();
    return *oldest;
}

void Mixer::CapVoices(const Sound& sound) {
    // Make room for one more: fade out the oldest playing voices of this sound.
    while (true) {
        int count = 0;
        Voice* oldest = nullptr;
        for (Voice& voice : _voices) {
            if (voice.sound.get() != &sound || voice.stopping)
                continue;
            ++count;
            if (!oldest || voice.started < oldest->started)
                oldest = &voice;
        }
        // Each pass marks one more voice as stopping, so the count falls until there is room. With
        // maxVoices 4 and four playing, one is faded and the next pass counts three. The test for
        // no oldest ends the loop when maxVoices is zero or less.
        if (count < sound.maxVoices || !oldest)
            return;
        StartFade(*oldest, 0, kStealFadeSeconds, true);
    }
}

// The fade runs from the current level, so stopping a voice halfway through its fade-in does not
// jump. At least one frame keeps the division valid when seconds is 0.
void Mixer::StartFade(Voice& voice, float target, float seconds, bool stopping) {
    voice.fadeTarget = target;
    voice.stopping = stopping;
    int64_t frames = std::max<int64_t>(1, Frames(seconds));
    voice.fadePerFrame = (target - voice.fade) / static_cast<float>(frames);
}

// A random factor around 1: an amount of 0.1 gives 0.9 to 1.1. The xorshift state must never be
// zero, or it would stay zero.
float Mixer::Jitter(float amount) {
    if (amount <= 0)
        return 1;
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    float unit = static_cast<float>(_random) / 4294967296.0f;  // 0..1
    return 1 + amount * (2 * unit - 1);
}

// The pitch factor for a run of quick plays, timed on the mixer's clock, so a pause does not use
// up the window. With a window of 0.5 s, plays up to 24000 frames apart climb; at one semitone a
// step, step 12 gives a factor of 2.
float Mixer::ChainPitch(const Sound& sound) {
    if (sound.chain.window <= 0)
        return 1;
    auto [it, fresh] = _chains.try_emplace(&sound);
    ChainState& state = it->second;
    bool quick = !fresh && _clock - state.last <= Frames(sound.chain.window);
    state.step = quick ? std::min(state.step + 1, sound.chain.steps) : 0;
    state.last = _clock;
    return std::pow(2.0f, static_cast<float>(state.step) * sound.chain.semitones / 12);
}

VoiceHandle Mixer::Play(std::shared_ptr<const Sound> sound, const PlaySettings& settings) {
    if (!sound || sound->Length() == 0)
        return {};
    std::lock_guard lock(_mutex);
    CapVoices(*sound);
    Voice& voice = FreeSlot();
    uint32_t slot = static_cast<uint32_t>(&voice - _voices.data());
    // Worked out while `sound` is still held here, as it is moved into the voice below.
    float pitch = settings.pitch * Jitter(sound->pitchJitter) * ChainPitch(*sound);
    voice = Voice{};
    voice.sound = std::move(sound);
    voice.generation = _nextGeneration++;
    // Generation 0 means no voice, so the counter skips it when it wraps.
    if (_nextGeneration == 0)
        _nextGeneration = 1;
    voice.volume = std::max(0.0f, settings.volume);
    voice.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    voice.pan = std::clamp(settings.pan, -1.0f, 1.0f);
    voice.loop = settings.loop || voice.sound->loop;
    voice.started = _clock;
    voice.fade = settings.fadeIn > 0 ? 0 : 1;
    if (settings.fadeIn > 0)
        StartFade(voice, 1, settings.fadeIn, false);
    // Starts at its gains: a new sound has its own attack and needs no glide in.
    TargetGains(voice, voice.gainLeft, voice.gainRight);
    return {slot, voice.generation};
}

void Mixer::SetVoice(VoiceHandle handle, float volume, float pitch, float pan) {
    std::lock_guard lock(_mutex);
    // Only targets change here. The gains reached so far stay in the voice, and the next block
    // glides from them; a new pitch applies from that block on.
    if (Voice* voice = Find(handle)) {
        voice->volume = std::max(0.0f, volume);
        voice->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
        voice->pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

void Mixer::Stop(VoiceHandle handle, float fadeSeconds) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle))
        StartFade(*voice, 0, fadeSeconds, true);
}

void Mixer::StopAll(float fadeSeconds) {
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (voice.sound)
            StartFade(voice, 0, fadeSeconds, true);
    }
}

bool Mixer::Playing(VoiceHandle handle) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(handle);
    return voice && !voice->stopping;
}

int Mixer::VoiceCount(const Sound& sound) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) {
        return v.sound.get() == &sound && !v.stopping;
    }));
}

int Mixer::VoiceCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const Voice& v) { return v.sound && !v.stopping; }));
}

void Mixer::SetBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(_mutex);
    _busVolume[static_cast<size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _master = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _paused = paused;
}

void Mixer::Reset() {
    std::lock_guard lock(_mutex);
    // The clock and the generation counter carry on, so handles from before the reset cannot match
    // a later voice.
    for (Voice& voice : _voices)
        voice = Voice{};
    _chains.clear();
    _paused = false;
    _pauseGain = 1;
    _masterNow = _master;
    _limiterEnvelope = 0;
}

// At pan 0 the angle is 45 degrees and each side gets about 0.707 of the gain; at -1 the right
// side gets none. The voice must hold a sound.
void Mixer::TargetGains(const Voice& voice, float& left, float& right) const {
    // Equal-power pan: the sum of both sides' power stays the same across the field.
    float angle = (voice.pan + 1) * static_cast<float>(std::numbers::pi) / 4;
    float gain =
        voice.volume * voice.sound->volume * _busVolume[static_cast<size_t>(voice.sound->bus)];
    left = gain * std::cos(angle);
    right = gain * std::sin(angle);
}

// Both Render and Skip move voices through here, so they end at the same point heard or not.
bool Mixer::Advance(Voice& voice, int frames) {
    voice.fade += voice.fadePerFrame * static_cast<float>(frames);
    if ((voice.fadePerFrame < 0 && voice.fade <= voice.fadeTarget) ||
        (voice.fadePerFrame > 0 && voice.fade >= voice.fadeTarget)) {
        voice.fade = voice.fadeTarget;
        voice.fadePerFrame = 0;
    }
    // A stopping voice ends when its fade reaches zero, even if samples remain.
    if (voice.stopping && voice.fade <= 0)
        return false;
    double size = static_cast<double>(voice.sound->Length());
    voice.position += voice.pitch * static_cast<double>(frames);
    if (voice.position < size)
        return true;
    if (!voice.loop)
        return false;
    // The remainder copes with steps longer than the loop: in a sound of 1000 samples, position
    // 900 at pitch 2 over 256 frames reaches 1412 and wraps to 412.
    voice.position = std::fmod(voice.position, size);
    return true;
}

void Mixer::RenderBlock(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames * kChannels));
    float inverse = 1.0f / static_cast<float>(frames);
    for (Voice& voice : _voices) {
        if (!voice.sound)
            continue;
        const std::vector<float>& samples = voice.sound->samples;
        if (samples.empty()) {
            // Made while nothing could hear it: it passes in silence.
            TargetGains(voice, voice.gainLeft, voice.gainRight);
            if (!Advance(voice, frames))
                voice.sound.reset();
            continue;
        }
        const double size = static_cast<double>(samples.size());
        float left, right;
        TargetGains(voice, left, right);
        float fadeEnd = voice.fade + voice.fadePerFrame * static_cast<float>(frames);
        // A fade that finishes inside the block is held at its target: 240 frames of fade-out
        // would overshoot below zero in a block of 256.
        fadeEnd = voice.fadePerFrame < 0 ? std::max(fadeEnd, voice.fadeTarget)
                                         : std::min(fadeEnd, voice.fadeTarget);
        // Gains glide from where the last block ended to this block's targets.
        float l = voice.gainLeft * voice.fade, r = voice.gainRight * voice.fade;
        float dl = (left * fadeEnd - l) * inverse, dr = (right * fadeEnd - r) * inverse;
        double position = voice.position;
        for (int i = 0; i < frames; ++i) {
            // Reads between samples: at position 10.25 the result is three quarters of sample 10
            // and one quarter of sample 11. After the last sample a loop blends into its first,
            // other sounds into silence.
            size_t at = static_cast<size_t>(position);
            float frac = static_cast<float>(position - static_cast<double>(at));
            float a = samples[at];
            float b = at + 1 < samples.size() ? samples[at + 1] : (voice.loop ? samples[0] : 0);
            float s = a + (b - a) * frac;
            out[2 * i] += s * l;
            out[2 * i + 1] += s * r;
            l += dl;
            r += dr;
            position += voice.pitch;
            if (position >= size) {
                if (!voice.loop)
                    break;
                position -= size;
            }
        }
        voice.gainLeft = left;
        voice.gainRight = right;
        if (!Advance(voice, frames))
            voice.sound.reset();
    }
}

void Mixer::Limit(float* out, int frames) {
    static const float kRelease = std::exp(-1.0f / (kLimiterReleaseSeconds * kRate));
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        float peak = std::max(std::abs(l), std::abs(r));
        _limiterEnvelope = std::max(peak, _limiterEnvelope * kRelease);
        if (_limiterEnvelope > kCeiling) {
            float gain = kCeiling / _limiterEnvelope;
            l *= gain;
            r *= gain;
        }
    }
}

void Mixer::Render(float* out, int frames) {
    std::lock_guard lock(_mutex);
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        float pauseTarget = _paused ? 0 : 1;
        // The first block after pausing is still mixed, to glide down to silence. From then on
        // neither voices nor clock move.
        if (_paused && _pauseGain == 0) {
            std::memset(out, 0, sizeof(float) * static_cast<size_t>(n * kChannels));
        } else {
            RenderBlock(out, n);
            // Master volume and the pause fade glide across the block too.
            float gain = _masterNow * _pauseGain;
            float step = (_master * pauseTarget - gain) / static_cast<float>(n);
            for (int i = 0; i < n; ++i) {
                out[2 * i] *= gain;
                out[2 * i + 1] *= gain;
                gain += step;
            }
            _masterNow = _master;
            _pauseGain = pauseTarget;
            Limit(out, n);
            _clock += n;
        }
        out += n * kChannels;
        frames -= n;
    }
}

// Returns shared ownership, each sound once, so the caller can make the samples after the lock is
// released.
std::vector<std::shared_ptr<const Sound>> Mixer::UnmadeSounds() const {
    std::lock_guard lock(_mutex);
    std::vector<std::shared_ptr<const Sound>> unmade;
    for (const Voice& voice : _voices) {
        if (voice.sound && voice.sound->unmadeLength > 0 &&
            std::find(unmade.begin(), unmade.end(), voice.sound) == unmade.end())
            unmade.push_back(voice.sound);
    }
    return unmade;
}

void Mixer::Replace(const Sound& unmade, std::shared_ptr<const Sound> made) {
    // Equal lengths keep every voice's position inside the new samples.
    if (!made || made->Length() != unmade.Length())
        return;
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (voice.sound.get() == &unmade)
            voice.sound = made;
    }
}

void Mixer::Skip(int frames) {
    std::lock_guard lock(_mutex);
    // Nothing is heard, so pause and master jump to their targets without a glide.
    _pauseGain = _paused ? 0 : 1;
    _masterNow = _master;
    if (_paused || frames <= 0)
        return;
    for (Voice& voice : _voices) {
        if (voice.sound && !Advance(voice, frames))
            voice.sound.reset();
        else if (voice.sound)
            TargetGains(voice, voice.gainLeft, voice.gainRight);
    }
    _clock += frames;
}

}  // namespace engine
