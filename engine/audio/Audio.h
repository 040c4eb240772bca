#pragma once
// Audio: the game's one way to make a sound.
//
// How to use:
//   engine::Audio::Play("Sounds/Button Tap");                    // a sound of the interface
//   engine::Audio::Play("Sounds/Explosion", transform.Position()); // a sound in the world
//   engine::Audio::PlayMusic("Sounds/Raid Music");              // loops; a new one cross-fades
// Sounds are content paths of recipe files (content/Sounds/*.json, content/FORMAT.md), made
// once per process (SoundBank). A sound at a point is panned and made quieter with distance
// from the scene's AudioListener (on the camera); without a listener it plays centred. Loops
// that follow an object and change with it (a rotor, a gun's whine) are SoundEmitter
// components. A missing or broken sound logs one error line and plays nothing.
//
// Volumes live in the saved progress as whole percents: "soundMaster", "soundEffects",
// "soundMusic" (absent: 100) and "soundMuted" (1: silent, absent: 0). Every frame applies them,
// so a store reset or --set-pref takes effect at once.
//
// Headless runs and tests have no audio device: every frame the mixer's voices advance by the
// frame's real time as if heard, and Record() keeps what they would have sounded like.
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Math.h"

namespace engine {

struct Spatial {
    float volume = 1;
    float pan = 0;
};

class Audio {
public:
    static constexpr float kMusicFadeSeconds = 1.0f;
    static constexpr const char* kMasterKey = "soundMaster";
    static constexpr const char* kEffectsKey = "soundEffects";
    static constexpr const char* kMusicKey = "soundMusic";
    static constexpr const char* kMutedKey = "soundMuted";

    static VoiceHandle Play(std::string_view sound, float volume = 1, float pitch = 1);
    static VoiceHandle Play(std::string_view sound, const Vec3& position, float volume = 1,
                            float pitch = 1);
    // Loops `music` on the music bus, fading the music before out; the music already playing
    // goes on undisturbed.
    static void PlayMusic(std::string_view music);
    static void StopMusic(float fadeSeconds = kMusicFadeSeconds);

    // How a sound at `position` is heard from the current listener.
    static Spatial SpatialAt(const Vec3& position);

    // 0..1, kept in the saved progress.
    static float MasterVolume();
    static void SetMasterVolume(float volume);
    static float BusVolume(AudioBus bus);
    static void SetBusVolume(AudioBus bus, float volume);
    static bool Muted();
    static void SetMuted(bool muted);

    // The window is away (minimised or without focus): the mixer fades to silence and waits.
    static void SetAway(bool away);

    static Mixer& GetMixer();

    // Called by the frame loop: applies the saved volumes, and without a device lets the
    // frame's real time pass in the mixer (mixing it into the recording while one runs).
    static void ApplySettings();
    static void AdvanceWithoutDevice(float seconds);
    // A new run: every voice ends, the recording stops.
    static void Reset();

    // Headless runs and tests: from now on keep the mixed output (interleaved stereo).
    static void StartRecording();
    // Whether anything can hear what plays: an open device or a recording.
    static bool Audible();
    // Once something can hear: makes the sounds that voices began while nothing could, and
    // hands them to those voices (a scene's music starts when it loads, before the device
    // opens).
    static void MakePlayingSoundsHeard();
    // The output kept since StartRecording; the recording goes on.
    static std::vector<float> TakeRecording();
};

}  // namespace engine
