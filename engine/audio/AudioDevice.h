#pragma once
// AudioDevice: the sound card, through SDL. While open, SDL's audio thread pulls the mixer's
// output; while closed (headless runs, screenshots, tests) the frame loop advances the mixer
// itself. Windowed play opens it; a machine without sound plays on silently.
//
//   engine::AudioDevice device;
//   if (!device.Open(error)) ...   // one message; the game goes on without sound
//
// SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw records the output as raw 32-bit float stereo
// at Sound::kSampleRate instead.
#include <cstdint>
#include <string>

namespace engine {

class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool Open(std::string& error);
    void Close();
    // Whether some device is open and pulling the mixer now.
    static bool AnyOpen();

private:
    uint32_t _device = 0;
};

}  // namespace engine
