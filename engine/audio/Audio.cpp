/*
 * Plays sounds and music through one mixer, shared with the recording state by every call here.
 * Play calls load a sound from the bank and hand it to the mixer, while volume and mute setters
 * store their value in Prefs first and then push all the settings to the mixer. Without a device,
 * time moves only through AdvanceWithoutDevice, which renders samples while recording and
 * otherwise just skips them.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundBank.h"
#include "engine/prefs/Prefs.h"

namespace engine {

namespace {

constexpr int kFullPercent = 100;

struct State {
    Mixer mixer;
    VoiceHandle music;
    // Only compared, never dereferenced: it tells PlayMusic whether the track asked for is the one
    // already on.
    const Sound* musicSound = nullptr;
    double pendingFrames = 0;  // fraction of a frame carried to the next advance
    bool recording = false;
    std::vector<float> recorded;
};

State& Shared() {
    static State state;
    return state;
}

float Percent(const char* key) {
    return static_cast<float>(std::clamp(Prefs::GetInt(key, kFullPercent), 0, kFullPercent)) /
           kFullPercent;
}

void SetPercent(const char* key, float volume) {
    // Stored as a whole percent, so 0.456 becomes 46 and reads back as 0.46.
    Prefs::SetInt(key,
                  static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kFullPercent)));
    Audio::ApplySettings();
}

const char* BusKey(AudioBus bus) {
    return bus == AudioBus::music ? Audio::kMusicKey : Audio::kEffectsKey;
}

}  // namespace

Mixer& Audio::GetMixer() {
    return Shared().mixer;
}

VoiceHandle Audio::Play(std::string_view sound, float volume, float pitch) {
    return GetMixer().Play(SoundBank::Load(sound), {.volume = volume, .pitch = pitch});
}

VoiceHandle Audio::Play(std::string_view sound, const Vec3& position, float volume, float pitch) {
    // Volume and pan are worked out once, here; the voice does not follow a later move of the
    // source or the listener.
    Spatial heard = SpatialAt(position);
    return GetMixer().Play(SoundBank::Load(sound),
                           {.volume = volume * heard.volume, .pitch = pitch, .pan = heard.pan});
}

void Audio::PlayMusic(std::string_view music) {
    State& s = Shared();
    auto sound = SoundBank::Load(music);
    // Asking again for the track already playing leaves it running instead of restarting it.
    if (sound && sound.get() == s.musicSound && s.mixer.Playing(s.music))
        return;
    // The old track fades out over the same time the new one fades in, so the two cross.
    s.mixer.Stop(s.music, kMusicFadeSeconds);
    s.musicSound = sound.get();
    s.music = s.mixer.Play(std::move(sound), {.loop = true, .fadeIn = kMusicFadeSeconds});
}

void Audio::StopMusic(float fadeSeconds) {
    State& s = Shared();
    s.mixer.Stop(s.music, fadeSeconds);
    s.music = {};
    s.musicSound = nullptr;
}

Spatial Audio::SpatialAt(const Vec3& position) {
    AudioListener* listener = AudioListener::Current();
    return listener ? listener->Hear(position) : Spatial{};
}

float Audio::MasterVolume() {
    return Percent(kMasterKey);
}

void Audio::SetMasterVolume(float volume) {
    SetPercent(kMasterKey, volume);
}

float Audio::BusVolume(AudioBus bus) {
    return Percent(BusKey(bus));
}

void Audio::SetBusVolume(AudioBus bus, float volume) {
    SetPercent(BusKey(bus), volume);
}

bool Audio::Muted() {
    return Prefs::GetInt(kMutedKey, 0) != 0;
}

void Audio::SetMuted(bool muted) {
    Prefs::SetInt(kMutedKey, muted ? 1 : 0);
    ApplySettings();
}

void Audio::SetAway(bool away) {
    GetMixer().SetPaused(away);
}

void Audio::ApplySettings() {
    Mixer& mixer = GetMixer();
    // Muting sends 0 to the mixer but leaves the stored master volume alone, so unmuting brings it
    // back.
    mixer.SetMasterVolume(Muted() ? 0 : MasterVolume());
    mixer.SetBusVolume(AudioBus::effects, BusVolume(AudioBus::effects));
    mixer.SetBusVolume(AudioBus::music, BusVolume(AudioBus::music));
}

void Audio::AdvanceWithoutDevice(float seconds) {
    State& s = Shared();
    s.pendingFrames += std::max(0.0f, seconds) * Sound::kSampleRate;
    // Only whole frames are mixed: 0.6 carried plus 0.6 new runs 1 frame and carries 0.2, so short
    // steps lose no time.
    int frames = static_cast<int>(s.pendingFrames);
    s.pendingFrames -= frames;
    if (!s.recording) {
        s.mixer.Skip(frames);
        return;
    }
    size_t at = s.recorded.size();
    s.recorded.resize(at + static_cast<size_t>(frames) * Mixer::kChannels);
    s.mixer.Render(s.recorded.data() + at, frames);
}

void Audio::Reset() {
    State& s = Shared();
    s.mixer.Reset();
    s.music = {};
    s.musicSound = nullptr;
    s.pendingFrames = 0;
    s.recording = false;
    s.recorded.clear();
}

bool Audio::Audible() {
    return AudioDevice::AnyOpen() || Shared().recording;
}

void Audio::MakePlayingSoundsHeard() {
    Mixer& mixer = GetMixer();
    // Made outside the mixer's lock: the device's thread keeps mixing meanwhile.
    for (const std::shared_ptr<const Sound>& unmade : mixer.UnmadeSounds()) {
        std::shared_ptr<const Sound> made = SoundBank::Load(unmade->path);
        // Must come before the move below empties made; with the old pointer kept, PlayMusic would
        // restart the same track.
        if (Shared().musicSound == unmade.get())
            Shared().musicSound = made.get();
        mixer.Replace(*unmade, std::move(made));
    }
}

void Audio::StartRecording() {
    // Set first, so Audible() is already true while the playing sounds are loaded again.
    Shared().recording = true;
    MakePlayingSoundsHeard();
}

std::vector<float> Audio::TakeRecording() {
    // Recording goes on into an empty buffer; only Reset ends it.
    return std::exchange(Shared().recorded, {});
}

}  // namespace engine
