/*
 * Connects the game's shared mixer to an SDL audio device, whose thread then asks for each buffer
 * through a callback. Opening and closing keep a process-wide count of open devices, which tells
 * other code whether a device drives the mixer.
 */
#include "engine/audio/AudioDevice.h"

#include <atomic>

#include <SDL.h>

#include "engine/audio/Audio.h"

namespace engine {

namespace {

// About 21 ms a buffer: short enough that a shot is heard with its muzzle flash.
constexpr Uint16 kBufferFrames = 1024;

std::atomic<int> openDevices{0};

// SDL counts in bytes and the mixer in stereo frames: 8192 bytes / (4 * 2) is 1024 frames.
void Pull(void*, Uint8* stream, int bytes) {
    int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    Audio::GetMixer().Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(std::string& error) {
    if (_device)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = Sound::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = Pull;
    // No changes allowed: SDL converts to whatever the card wants.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!_device) {
        error = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Counted before the call below, so that sounds made there already find a device. SDL opens
    // devices paused, so no callback runs until the unpause.
    ++openDevices;
    Audio::MakePlayingSoundsHeard();
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioDevice::Close() {
    if (!_device)
        return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
    --openDevices;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::AnyOpen() {
    return openDevices > 0;
}

}  // namespace engine
