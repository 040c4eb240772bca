#pragma once
// SoundEmitter: a sound that belongs to an object and follows it, typically a loop whose volume
// and pitch the game drives (a rotor, a gun spinning up). Its pan and distance fall-off follow
// the object every frame; it stops with a short fade when disabled or destroyed.
//
//   emitter->SetPitch(0.6f + 0.8f * spin);      // each frame, from the game's own state
//   emitter->SetVolume(spin);
//
// Content fields: "_sound" (content path, "Sounds/Rotor"), "_playOnEnable" (default true),
// "_loop" (default true), "_volume" (1), "_pitch" (1), "_spatial" (default true: heard from
// the AudioListener; false: centred at full volume).
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class SoundEmitter final : public Component {
    ENGINE_COMPONENT(SoundEmitter)
public:
    void Fields(FieldVisitor& v) override {
        v("_sound", _sound);
        v("_playOnEnable", _playOnEnable);
        v("_loop", _loop);
        v("_volume", _volume);
        v("_pitch", _pitch);
        v("_spatial", _spatial);
    }

    // Starts the sound from its beginning (a playing one stops first).
    void Play();
    void Stop(float fadeSeconds = Mixer::kStopFadeSeconds);
    bool IsPlaying() const;

    const std::string& SoundPath() const { return _sound; }
    void SetSoundPath(std::string path) { _sound = std::move(path); }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _sound;
    bool _playOnEnable = true;
    bool _loop = true;
    float _volume = 1;
    float _pitch = 1;
    bool _spatial = true;

    VoiceHandle _voice;

    void LateUpdate() override;
    PlaySettings Settings() const;
};

}  // namespace engine
