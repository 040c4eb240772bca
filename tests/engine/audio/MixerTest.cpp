/*
 * Drives Mixer directly, with generated sines in place of sound files and no world around it. Each
 * case makes its own mixer, plays a tone, renders stretches of output and measures loudness or
 * pitch. Time passes only through Render and Skip, so the lengths of those calls are the clock and
 * their order matters. Where a volume glides or a stopped voice fades, a block is rendered and
 * thrown away before the real measure.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/AudioMeasure.h"

using namespace audiotest;

namespace {

// Long enough to outlast the volume glides and short fades used here, so one block also serves as
// settling time.
constexpr float kBlock = 0.05f;

}  // namespace

TEST(Mixer, IsSilentBeforeAPlayAndSoundsAfter) {
    engine::Mixer mixer;
    EXPECT_EQ(Peak(Render(mixer, kBlock)), 0);
    mixer.Play(Tone(440, 0.2f), {});
    std::vector<float> during = Render(mixer, 0.1f);
    EXPECT_GT(Rms(during), 0.2f);
    // A sine changes sign twice per period, so 440 Hz reads as 880 crossings a second.
    EXPECT_NEAR(Crossings(during), 880, 30);
    // Together with the 0.1 s above this makes 0.3 s, past the end of the 0.2 s tone.
    Render(mixer, 0.2f);
    EXPECT_EQ(Peak(Render(mixer, kBlock)), 0) << "a one-shot ends with its samples";
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(Mixer, ABurstPlaysAtMostTheSoundsVoicesAndNeverClips) {
    engine::Mixer mixer;
    auto shot = Tone(300, 0.5f, 0.9f);
    shot->maxVoices = 3;
    // Forty plays 10 ms apart span 0.4 s, less than the 0.5 s sound, so without the limit none
    // would have ended and all 40 would overlap.
    for (int i = 0; i < 40; ++i) {
        mixer.Play(shot, {});
        Render(mixer, 0.01f);
        ASSERT_LE(mixer.VoiceCount(*shot), 3);
    }
    EXPECT_EQ(mixer.VoiceCount(*shot), 3);
    // Far more loud voices than fit under full scale: the limiter holds the ceiling.
    auto loud = Tone(200, 1, 1);
    // Raised so that the sound's own limit does not thin out the burst and the limiter really has
    // 32 full-scale voices to hold down.
    loud->maxVoices = 32;
    for (int i = 0; i < 32; ++i)
        mixer.Play(loud, {.volume = 1});
    std::vector<float> out = Render(mixer, 0.3f);
    EXPECT_LE(Peak(out), engine::Mixer::kCeiling + 1e-4f);
    // A floor as well as a ceiling: the limiter must turn the mix down, not mute it.
    EXPECT_GT(Rms(out), 0.3f);
}

TEST(Mixer, PanPutsTheSoundOnOneSide) {
    struct Case {
        float pan;
        bool louderLeft;
    };
    for (Case c : {Case{-1, true}, Case{-0.5f, true}, Case{0.5f, false}, Case{1, false}}) {
        engine::Mixer mixer;
        mixer.Play(Tone(440, 0.2f), {.pan = c.pan});
        std::vector<float> out = Render(mixer, 0.1f);
        float left = Rms(out, kLeft), right = Rms(out, kRight);
        EXPECT_EQ(left > right, c.louderLeft) << "pan " << c.pan;
    }
    engine::Mixer centred;
    centred.Play(Tone(440, 0.2f), {});
    std::vector<float> out = Render(centred, 0.1f);
    EXPECT_NEAR(Rms(out, kLeft), Rms(out, kRight), 1e-4f);
}

TEST(Mixer, BusAndMasterVolumesScaleAndZeroSilences) {
    // Applies `setUp` to a new mixer before the play and returns the settled loudness, so no
    // volume carries over between cases.
    auto measure = [](auto setUp) {
        engine::Mixer mixer;
        setUp(mixer);
        mixer.Play(Tone(440, 0.5f, 0.3f), {});
        Render(mixer, kBlock);  // past the glide to the new volume
        return Rms(Render(mixer, 0.1f));
    };
    float full = measure([](engine::Mixer&) {});
    EXPECT_NEAR(measure([](engine::Mixer& m) { m.SetMasterVolume(0.5f); }), full / 2, 0.01f);
    EXPECT_NEAR(measure([](engine::Mixer& m) { m.SetBusVolume(engine::AudioBus::effects, 0.25f); }),
                full / 4, 0.01f);
    // Compared exactly, not nearly: a volume of zero must leave no residue at all.
    EXPECT_EQ(measure([](engine::Mixer& m) { m.SetMasterVolume(0); }), 0);
    EXPECT_EQ(measure([](engine::Mixer& m) { m.SetBusVolume(engine::AudioBus::effects, 0); }), 0);
    EXPECT_NEAR(measure([](engine::Mixer& m) { m.SetBusVolume(engine::AudioBus::music, 0); }), full,
                1e-4f)
        << "the music bus leaves effects alone";
}

TEST(Mixer, PauseFadesToSilenceAndResumesWhereItStopped) {
    engine::Mixer mixer;
    auto tone = Tone(440, 0.3f);
    engine::VoiceHandle voice = mixer.Play(tone, {});
    Render(mixer, 0.1f);
    mixer.SetPaused(true);
    Render(mixer, kBlock);
    // At most 0.2 s of the 0.3 s tone is left when the pause begins, so rendering a whole second
    // would end the voice if time still ran.
    EXPECT_EQ(Peak(Render(mixer, 1)), 0);
    EXPECT_TRUE(mixer.Playing(voice)) << "time stands still while paused";
    // Skip must respect the pause too, or a skipped second would end the voice unheard.
    mixer.Skip(Frames(1));
    EXPECT_TRUE(mixer.Playing(voice));
    mixer.SetPaused(false);
    EXPECT_GT(Rms(Render(mixer, 0.1f)), 0.2f);
    // Counting only the unpaused renders, 0.1 + 0.1 + 0.2 = 0.4 s is past the tone's 0.3 s.
    Render(mixer, 0.2f);
    EXPECT_FALSE(mixer.Playing(voice));
}

TEST(Mixer, LoopsUntilStoppedAndAStaleHandleChangesNothing) {
    engine::Mixer mixer;
    engine::VoiceHandle loop = mixer.Play(Tone(440, 0.1f), {.loop = true});
    // One second is ten passes of the 0.1 s tone, so the level holds only if it loops.
    EXPECT_GT(Rms(Render(mixer, 1)), 0.2f);
    mixer.Stop(loop, 0.01f);
    // The handle is dead as soon as Stop is called, although the 0.01 s fade has still to be
    // rendered. The next block lets it finish, which frees the slot.
    EXPECT_FALSE(mixer.Playing(loop));
    Render(mixer, kBlock);
    EXPECT_EQ(Peak(Render(mixer, kBlock)), 0);
    engine::VoiceHandle next = mixer.Play(Tone(440, 0.5f), {});
    EXPECT_EQ(next.slot, loop.slot) << "the slot is reused";
    // Old and new handle name the same slot, so the slot alone cannot decide: a stale handle must
    // be recognised or this would cut off the new voice.
    mixer.Stop(loop);
    EXPECT_TRUE(mixer.Playing(next));
}

TEST(Mixer, SkippedTimeEndsVoicesAsIfHeard) {
    engine::Mixer mixer;
    engine::VoiceHandle voice = mixer.Play(Tone(440, 0.2f), {});
    mixer.Skip(Frames(0.1f));
    EXPECT_TRUE(mixer.Playing(voice));
    // 0.1 + 0.15 = 0.25 s skipped in all, past the 0.2 s tone.
    mixer.Skip(Frames(0.15f));
    EXPECT_FALSE(mixer.Playing(voice));
}

TEST(Mixer, AQuickRunOfPlaysClimbsInPitchAndAPauseStartsAgain) {
    engine::Mixer mixer;
    auto coin = Tone(500, 1);
    // One voice at a time, so an earlier play does not blend into the next and spoil the crossing
    // count.
    coin->maxVoices = 1;
    // Twelve semitones double the pitch, so plays inside the 0.5 s window go 500, 1000, 2000 Hz
    // and stay there after two steps.
    coin->chain = {.window = 0.5f, .semitones = 12, .steps = 2};
    auto pitchOfNext = [&] {
        mixer.Play(coin, {});
        return Crossings(Render(mixer, 0.05f)) / 2;
    };
    EXPECT_NEAR(pitchOfNext(), 500, 25);
    EXPECT_NEAR(pitchOfNext(), 1000, 50);
    EXPECT_NEAR(pitchOfNext(), 2000, 100);
    EXPECT_NEAR(pitchOfNext(), 2000, 100) << "at most `steps` steps up";
    mixer.Skip(Frames(0.6f));
    EXPECT_NEAR(pitchOfNext(), 500, 25) << "a pause starts the run again";
}

TEST(Mixer, PitchJitterVariesRepeatsWithinItsRange) {
    engine::Mixer mixer;
    auto shot = Tone(1000, 0.5f);
    shot->maxVoices = 1;
    shot->pitchJitter = 0.1f;
    float lowest = 1e9f, highest = 0;
    for (int i = 0; i < 12; ++i) {
        mixer.Play(shot, {});
        float hz = Crossings(Render(mixer, 0.1f)) / 2;
        lowest = std::min(lowest, hz);
        highest = std::max(highest, hz);
    }
    // Jitter of 0.1 allows 900 to 1100 Hz. The extra 20 Hz covers the measure, where one crossing
    // more or less in 0.1 s shifts the result by 5 Hz.
    EXPECT_GE(lowest, 880);
    EXPECT_LE(highest, 1120);
    EXPECT_GT(highest - lowest, 40);
}
