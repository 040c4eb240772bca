// The mixer's part of the frame: the saved volumes apply at the frame's start, and without an
// audio device the frame's real time passes in the mixer at its end, so voices end and chains
// time out in headless runs exactly as they would be heard.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

class AudioSystem final : public System {
public:
    // Each run starts with silence, whatever a run before left playing.
    AudioSystem() { Audio::Reset(); }

    void BeginFrame() override { Audio::ApplySettings(); }
    void EndFrame() override {
        if (!AudioDevice::AnyOpen())
            Audio::AdvanceWithoutDevice(Time::UnscaledDeltaTime());
    }
};

const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<AudioSystem>()); });

}  // namespace

}  // namespace engine
