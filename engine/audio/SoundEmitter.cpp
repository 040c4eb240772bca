/*
 * Keeps one mixer voice in step with the component: Play and Stop replace the handle, and
 * LateUpdate sends it fresh volume, pitch and pan while the handle is set.
 */
#include "engine/audio/SoundEmitter.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Transform.h"

namespace engine {

PlaySettings SoundEmitter::Settings() const {
    Spatial heard = _spatial ? Audio::SpatialAt(GetTransform().Position()) : Spatial{};
    return {.volume = _volume * heard.volume, .pitch = _pitch, .pan = heard.pan, .loop = _loop};
}

void SoundEmitter::Play() {
    // The old voice must stop before its handle is overwritten; after that nothing here could
    // reach it.
    Audio::GetMixer().Stop(_voice);
    _voice = Audio::GetMixer().Play(SoundBank::Load(_sound), Settings());
}

void SoundEmitter::Stop(float fadeSeconds) {
    Audio::GetMixer().Stop(_voice, fadeSeconds);
    // With the handle cleared, LateUpdate leaves the fading voice alone.
    _voice = {};
}

bool SoundEmitter::IsPlaying() const {
    return Audio::GetMixer().Playing(_voice);
}

void SoundEmitter::OnEnable() {
    if (_playOnEnable)
        Play();
}

void SoundEmitter::OnDisable() {
    Stop();
}

void SoundEmitter::LateUpdate() {
    if (!_voice)
        return;
    PlaySettings now = Settings();
    Audio::GetMixer().SetVoice(_voice, now.volume, now.pitch, now.pan);
}

}  // namespace engine
