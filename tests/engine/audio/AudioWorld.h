#pragma once
// Fixture for the audio tests: a TestWorld whose content root holds a few plain sounds, with
// the mixer's output recorded frame by frame.
#include "engine/audio/Audio.h"
#include "engine/content/ContentRoot.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestWorld.h"

class AudioWorld : public TestWorld {
protected:
    AudioWorld() {
        // A steady tone at a full-scale half, so levels are easy to predict.
        constexpr const char* kTone = R"({"maxVoices": 8, "parts": [{"wave": "sine",
            "pitch": 440, "length": 1, "attack": 0, "release": 0, "gain": 0.5}]})";
        folder.Write("Sounds/Tone.json", kTone);
        folder.Write("Sounds/Hum.json", R"({"loop": true, "length": 0.5, "parts": [{"wave": "sine",
            "pitch": 220, "length": 0.5, "attack": 0, "release": 0, "gain": 0.5}]})");
        for (const char* song : {"Song A", "Song B"})
            folder.Write(std::string("Sounds/") + song + ".json",
                         R"({"bus": "music", "loop": true, "length": 1, "parts": [{"wave": "sine",
                            "pitch": 330, "length": 1, "attack": 0, "release": 0}]})");
        engine::SetContentRoot(folder.Path());
        engine::Audio::StartRecording();
    }
    ~AudioWorld() override { engine::SetContentRoot({}); }

    // What the next `seconds` of frames sounded like.
    std::vector<float> Listen(float seconds) {
        engine::Audio::TakeRecording();
        StepSeconds(seconds);
        return engine::Audio::TakeRecording();
    }

    content_test::ScratchFolder folder;
};
