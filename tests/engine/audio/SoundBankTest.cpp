/*
 * Loads sound recipes through SoundBank and checks the samples, lengths and error lines that come
 * out, both for the shipped sounds and for small recipes written to a scratch content folder.
 * Whether anything listens decides what a load yields: after StartRecording a sound has samples,
 * before it just a length. The fixtures therefore differ in when recording starts, and the ones
 * with a scratch folder point the global content root at it and reset it afterwards. Failures show
 * up twice, as a null sound and as a line in errorLines, which tests clear between cases.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/ContentRoot.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace audiotest;

namespace {

// Applies to effects that play once; music and looping sounds are exempt.
constexpr float kMaxEffectSeconds = 2;

// Sounds are made only while something can hear them: these tests listen.
class ShippedSounds : public TestWorld {
protected:
    // Without a listener the loaded sounds would have no samples, and the peak check below would
    // see 0.
    ShippedSounds() { engine::Audio::StartRecording(); }
};

// Leaves recording off, so that a test can choose the moment when something starts to listen.
class UnheardSoundFiles : public TestWorld {
protected:
    // The folder member is built before this body runs, so its path exists here; on the way out
    // the root is reset before the folder is removed.
    UnheardSoundFiles() { engine::SetContentRoot(folder.Path()); }
    ~UnheardSoundFiles() override { engine::SetContentRoot({}); }

    content_test::ScratchFolder folder;
};

// The base constructor runs first, so the content root is already in place when recording starts.
class SoundFiles : public UnheardSoundFiles {
protected:
    SoundFiles() { engine::Audio::StartRecording(); }
};

}  // namespace

TEST_F(ShippedSounds, EveryOneLoadsShortAndBelowFullScale) {
    std::filesystem::path root = std::filesystem::path(ROTORGUARD_SOURCE_DIR) / "content/Sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        // Load takes a path without its extension, so "content/Sounds/Tone.json" on disk is asked
        // for as "Sounds/Tone".
        std::string path = "Sounds/" + entry.path().stem().string();
        auto sound = engine::SoundBank::Load(path);
        ASSERT_NE(sound, nullptr) << path;
        ++count;
        // The largest swing either way must lie above 0.1, so the sound is audible, and no higher
        // than 1, which is full scale.
        float peak = 0;
        for (float s : sound->samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << path;
        EXPECT_LE(peak, 1) << path;
        if (sound->bus == engine::AudioBus::music) {
            EXPECT_TRUE(sound->loop) << path;
        } else if (!sound->loop) {
            EXPECT_LT(sound->Seconds(), kMaxEffectSeconds) << path;
        }
    }
    // Guards against a wrong or nearly empty folder, where the loop would pass without checking
    // much.
    EXPECT_GE(count, 20);
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
}

TEST_F(SoundFiles, AMissingSoundIsOneErrorLineAndSilence) {
    engine::Audio::StartRecording();
    // One plain and one positioned play of the same path: both must stay silent, yet the failure
    // is logged a single time.
    engine::Audio::Play("Sounds/Nowhere");
    engine::Audio::Play("Sounds/Nowhere", engine::Vec3(1, 0, 0));
    StepFrames(3);
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_EQ(errorLines[0], "sound content/Sounds/Nowhere.json: no such file");
    EXPECT_EQ(Peak(engine::Audio::TakeRecording()), 0);
    EXPECT_EQ(engine::Audio::GetMixer().VoiceCount(), 0);
}

// The message column holds a fragment that must occur in the error line, so a case may give just
// the start of a longer message.
TEST_F(SoundFiles, ABrokenSoundNamesTheFileAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Two cases in numbers: the first text is 11 characters long, so the parser fails at column
    // 12, just past its end. The part at 50 s with length 20 would end at 70 s, beyond the 60 s
    // limit.
    const Case cases[] = {
        {R"({"parts": [)", "bad JSON at line 1, column 12"},
        {R"({"parts": []})", "parts: expected a list of at least one part"},
        {R"({"volume": 0.5})", "parts: expected a list"},
        {R"({"parts": [{"wave": "sinx"}]})", "parts[0].wave: expected one of sine"},
        {R"({"parts": [{"gain": 0.2}, {"pich": 440}]})", "parts[1].pich: unknown field"},
        {R"({"parts": [{"pitch": "H4"}]})", "parts[0].pitch: expected Hz"},
        {R"({"parts": [{"notes": "C4 - X9"}]})", "parts[0].notes: \"X9\" is no note"},
        {R"({"parts": [{"length": -1}]})", "parts[0].length: -1"},
        {R"({"maxVoices": 0, "parts": [{}]})", "maxVoices: expected a whole number from 1"},
        {R"({"bus": "voice", "parts": [{}]})", "bus: expected \"effects\" or \"music\""},
        {R"({"chain": {"window": 0.5, "step": 1}, "parts": [{}]})", "chain.step: unknown field"},
        {R"({"parts": [{"repeat": [100000, 1]}]})", "parts[0].repeat"},
        {R"({"parts": [{"at": 50, "length": 20}]})", "parts[0]: sounds past 60 s"},
        {R"([1, 2])", "expected an object"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A failed path is remembered and not reported again, so each case needs a name of its
        // own: "Broken 0", "Broken 1" and so on.
        std::string name = "Sounds/Broken " + std::to_string(n++);
        folder.Write(name + ".json", c.text);
        errorLines.clear();
        EXPECT_EQ(engine::SoundBank::Load(name), nullptr) << c.text;
        ASSERT_EQ(errorLines.size(), 1u) << c.text;
        EXPECT_NE(errorLines[0].find("content/" + name + ".json: "), std::string::npos)
            << errorLines[0];
        EXPECT_NE(errorLines[0].find(c.message), std::string::npos) << errorLines[0];
        // With the list emptied, a second load of the same path must still give null but add no
        // line.
        errorLines.clear();
        EXPECT_EQ(engine::SoundBank::Load(name), nullptr);
        EXPECT_TRUE(errorLines.empty()) << "reported once only";
    }
}

TEST_F(SoundFiles, NotesFollowTheTempoAndHoldsLengthenThem) {
    // 120 beats a minute: a step of 1 beat is half a second. "C4 - . A4" plays C4 for two steps,
    // rests one, then A4 for one: four steps, 2 s, with A4 from 1.5 s.
    folder.Write("Sounds/Tune.json", R"({"tempo": 120, "parts": [
        {"wave": "sine", "attack": 0, "release": 0, "step": 1, "notes": "C4 - . A4"}]})");
    auto tune = engine::SoundBank::Load("Sounds/Tune");
    ASSERT_NE(tune, nullptr) << errorLines.front();
    EXPECT_NEAR(tune->Seconds(), 2.0, 0.01);
    // Cuts out the samples between two times and puts a 0 after each, so one sample becomes a pair
    // of values as in a two-channel recording.
    auto stretch = [&](float from, float to) {
        std::vector<float> out;
        for (int i = Frames(from); i < Frames(to); ++i) {
            out.push_back(tune->samples[static_cast<size_t>(i)]);
            out.push_back(0);
        }
        return out;
    };
    // A sine crosses zero twice a cycle, hence the halving before comparing with Hz. The windows
    // stay at least 0.05 s inside the note's edges, so a sample of rounding at a boundary cannot
    // disturb them.
    EXPECT_NEAR(Crossings(stretch(0.1f, 0.9f)) / 2, 261.6f, 5) << "C4 held through 1 s";
    EXPECT_EQ(Peak(stretch(1.05f, 1.45f)), 0) << "the rest";
    EXPECT_NEAR(Crossings(stretch(1.55f, 1.95f)) / 2, 440, 8);
}

TEST_F(SoundFiles, ALoopFoldsItsTailOntoItsStart) {
    // The part runs from 0.4 s to 0.6 s in a loop of 0.5 s, so its last 0.1 s must land on 0 to
    // 0.1 s.
    folder.Write("Sounds/Loop.json", R"({"loop": true, "length": 0.5, "parts": [
        {"wave": "sine", "pitch": 440, "at": 0.4, "length": 0.2, "attack": 0, "release": 0}]})");
    auto loop = engine::SoundBank::Load("Sounds/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_NEAR(loop->Seconds(), 0.5, 0.001);
    EXPECT_TRUE(loop->loop);
    // 0.05 s into the loop is 0.15 s into the tone, where 440 Hz has done exactly 66 cycles and a
    // sine is at zero. The 13 extra samples move off that crossing.
    EXPECT_GT(std::abs(loop->samples[static_cast<size_t>(Frames(0.05f)) + 13]), 0.01f)
        << "what rings past the end sounds at the start";
    // 0.2 s lies after the folded tail and before the part's start at 0.4 s, so it is exactly
    // silent.
    EXPECT_EQ(loop->samples[static_cast<size_t>(Frames(0.2f))], 0);
}

// Nothing hears a headless run, so its sounds keep only their lengths: a voice still lasts as
// long as the sound would. Once something listens, the same path is made in full, and voices
// already playing it are heard from where they are.
TEST_F(UnheardSoundFiles, AnUnheardSoundKeepsItsLengthUntilHeard) {
    folder.Write("Sounds/Beep.json", R"({"parts": [
        {"wave": "sine", "pitch": 440, "length": 1, "attack": 0, "release": 0}]})");
    auto unheard = engine::SoundBank::Load("Sounds/Beep");
    ASSERT_NE(unheard, nullptr);
    EXPECT_TRUE(unheard->samples.empty());
    EXPECT_NEAR(unheard->Seconds(), 1, 0.001);
    engine::Mixer& mixer = engine::Audio::GetMixer();
    // This voice is never listened to: it must still be playing at 0.9 s and be over at 1.1 s,
    // timed by the length alone.
    const engine::VoiceHandle early = mixer.Play(unheard, {});
    StepSeconds(0.9f);
    EXPECT_TRUE(mixer.Playing(early)) << "plays on for its length";
    StepSeconds(0.2f);
    EXPECT_FALSE(mixer.Playing(early));

    const engine::VoiceHandle late = mixer.Play(unheard, {});
    StepSeconds(0.5f);
    // Recording starts when the second voice is 0.5 s in, so its sound has to gain samples while
    // it plays.
    engine::Audio::StartRecording();
    StepSeconds(0.3f);
    EXPECT_GT(Peak(engine::Audio::TakeRecording()), 0.3f) << "heard once listened to";
    // 0.5 + 0.3 + 0.3 is 1.1 s, past the end of a 1 s sound. Had the voice started over when first
    // heard, it would be at 0.6 s and still playing.
    StepSeconds(0.3f);
    EXPECT_FALSE(mixer.Playing(late)) << "from where it was";
    auto heard = engine::SoundBank::Load("Sounds/Beep");
    ASSERT_NE(heard, nullptr);
    // The lengths must agree to the sample, or a voice's position would mean another moment once
    // the samples exist.
    EXPECT_EQ(heard->samples.size(), unheard->Length());
    EXPECT_GT(Peak(heard->samples), 0.4f);
    EXPECT_EQ(engine::SoundBank::Load("Sounds/Beep"), heard) << "made once";
}
