/*
 * Tests the Audio front end inside a stepped world: a sound is started by path, frames run while
 * the mixer's output is recorded, and the loudness of the two channels is compared. Listen drops
 * what was recorded before it, so each measure covers only the frames it steps itself. Voices live
 * on in the shared mixer between measures, so tests that compare several plays stop the earlier
 * ones first. Volume and away changes are given a frame to settle before exact levels are checked.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/audio/AudioWorld.h"

using namespace audiotest;

namespace {

// A tenth of a second holds 44 periods of the 440 Hz tone and 22 of the 220 Hz hum, enough for a
// steady RMS.
constexpr float kListen = 0.1f;

// Adds a listener whose transform is left as created: it looks along +Z with +X on its right,
// which the positions in these tests rely on.
class AudioAtPoints : public AudioWorld {
protected:
    AudioAtPoints() {
        auto& ear = engine::GameObject::Create("Camera");
        ear.AddComponent<engine::AudioListener>();
    }

    // Measures the tone from one place. The tone lasts a full second but only 0.1 s is heard, so
    // it is stopped with a 1 ms fade and a frame is stepped. Otherwise its rest would mix into the
    // next call's measure.
    std::vector<float> ToneAt(engine::Vec3 position) {
        engine::Audio::Play("Sounds/Tone", position);
        std::vector<float> out = Listen(kListen);
        engine::Audio::GetMixer().StopAll(0.001f);
        StepFrames(1);
        return out;
    }
};

}  // namespace

TEST_F(AudioAtPoints, PanFollowsTheSideOfTheListener) {
    std::vector<float> right = ToneAt({10, 0, 5});
    std::vector<float> left = ToneAt({-10, 0, 5});
    std::vector<float> ahead = ToneAt({0, 0, 5});
    // The factor of 2 is a loose margin: it proves a clear lean to one side without fixing the
    // exact pan law.
    EXPECT_GT(Rms(right, kRight), 2 * Rms(right, kLeft));
    EXPECT_GT(Rms(left, kLeft), 2 * Rms(left, kRight));
    EXPECT_NEAR(Rms(ahead, kLeft), Rms(ahead, kRight), 1e-4f);
    EXPECT_GT(Rms(right, kLeft), 0) << "never all in one ear";
}

TEST_F(AudioAtPoints, FarSoundsAreQuieter) {
    float near = Rms(ToneAt({0, 0, 10}));
    float edge = Rms(ToneAt({0, 0, 25}));
    float far = Rms(ToneAt({0, 0, 100}));
    EXPECT_NEAR(edge, near, 1e-3f) << "full volume up to the listener's distance";
    // Past a distance of 25 the level falls as 25 / distance, so at 100 a quarter of the near
    // level is left, within 2 percent of that level.
    EXPECT_NEAR(far, near * 25 / 100, near * 0.02f);
}

TEST_F(AudioAtPoints, TheListenerTurnsWithItsObject) {
    // Turned to look along +X, its right is -Z.
    engine::AudioListener::Current()->GetTransform().SetEulerAngles({0, 90, 0});
    std::vector<float> out = ToneAt({0, 0, -10});
    EXPECT_GT(Rms(out, kRight), 2 * Rms(out, kLeft));
}

TEST_F(AudioWorld, WithoutAListenerAPointSoundsCentred) {
    // If distance still counted with no listener, 500 units would leave 25 / 500, a twentieth of
    // the level, far below the 0.2 asked for.
    engine::Audio::Play("Sounds/Tone", engine::Vec3(50, 0, 500));
    std::vector<float> out = Listen(kListen);
    EXPECT_GT(Rms(out), 0.2f);
    EXPECT_NEAR(Rms(out, kLeft), Rms(out, kRight), 1e-4f);
}

TEST_F(AudioWorld, SavedVolumesAndMuteApply) {
    // Plays the tone afresh and returns its loudness, then silences it, so each call reflects only
    // the volumes set just before it.
    auto level = [&] {
        engine::Audio::Play("Sounds/Tone");
        StepFrames(1);  // the new volumes glide in over a block
        float rms = Rms(Listen(kListen));
        engine::Audio::GetMixer().StopAll(0.001f);
        StepFrames(1);
        return rms;
    };
    float full = level();
    ASSERT_GT(full, 0.2f);
    engine::Audio::SetBusVolume(engine::AudioBus::effects, 0.5f);
    EXPECT_EQ(engine::Prefs::GetInt("soundEffects"), 50);
    EXPECT_NEAR(level(), full / 2, 0.01f);
    engine::Prefs::SetInt("soundMaster", 50);  // as a store or --set-pref would hold it
    // The preference was written without telling Audio, yet it counts by the next measure. Master
    // and bus multiply: 0.5 * 0.5 is a quarter.
    EXPECT_NEAR(level(), full / 4, 0.01f);
    engine::Audio::SetMuted(true);
    EXPECT_EQ(engine::Prefs::GetInt("soundMuted"), 1);
    EXPECT_EQ(level(), 0);
    engine::Audio::SetMuted(false);
    // Master returns to full while effects stay at 0.5 from above, which is why half the level is
    // expected next.
    engine::Audio::SetMasterVolume(1);
    engine::Audio::SetBusVolume(engine::AudioBus::music, 0);
    EXPECT_NEAR(level(), full / 2, 0.01f) << "the music volume leaves effects alone";
    engine::Prefs::SetInt("soundEffects", 250);
    EXPECT_NEAR(level(), full, 0.01f) << "a saved value past 100 counts as 100";
}

TEST_F(AudioWorld, AwayFromTheWindowIsSilentAndComesBack) {
    engine::Audio::Play("Sounds/Hum", 1, 1);
    engine::Audio::GetMixer().Stop({});  // an empty handle changes nothing
    auto& hum = engine::GameObject::Create("Hum");
    auto& emitter = hum.AddComponent<engine::SoundEmitter>();
    emitter.SetSoundPath("Sounds/Hum");
    emitter.Play();
    EXPECT_GT(Rms(Listen(kListen)), 0.1f);
    engine::Audio::SetAway(true);
    StepFrames(1);
    // One second is two passes of the 0.5 s hum, so the loop has to stay silent all the way round
    // and still be there afterwards.
    EXPECT_EQ(Peak(Listen(1)), 0);
    engine::Audio::SetAway(false);
    EXPECT_GT(Rms(Listen(kListen)), 0.1f);
}

TEST_F(AudioWorld, AnEmitterLoopsWhileEnabledAndFollowsItsObject) {
    auto& ear = engine::GameObject::Create("Camera");
    ear.AddComponent<engine::AudioListener>();
    auto& rotor = engine::GameObject::Create("Rotor");
    // Keeping the object inactive while the emitter is added lets the path be set before anything
    // starts. Activation alone then starts the loop, with no call to Play.
    rotor.SetActive(false);
    auto* emitter = &rotor.AddComponent<engine::SoundEmitter>();
    emitter->SetSoundPath("Sounds/Hum");
    EXPECT_EQ(Peak(Listen(kListen)), 0);
    rotor.SetActive(true);
    EXPECT_TRUE(emitter->IsPlaying());
    std::vector<float> centred = Listen(2);
    EXPECT_NEAR(Rms(centred, kLeft), Rms(centred, kRight), 1e-3f) << "loops past its length";
    // The voice is already sounding, so this checks that a live voice is panned again as its
    // object moves, not just placed once at the start.
    rotor.GetTransform().SetPosition({-10, 0, 0});
    std::vector<float> moved = Listen(kListen);
    EXPECT_GT(Rms(moved, kLeft), 2 * Rms(moved, kRight));
    emitter->SetVolume(0);
    StepFrames(1);
    EXPECT_LT(Rms(Listen(kListen)), 1e-4f);
    // Volume goes back up first, so that the silence that follows can come only from the
    // deactivation.
    emitter->SetVolume(1);
    rotor.SetActive(false);
    StepFrames(2);
    EXPECT_EQ(Peak(Listen(kListen)), 0);
    // Started again so that Destroy has a sounding loop to end.
    rotor.SetActive(true);
    engine::Destroy(rotor);
    StepFrames(2);
    EXPECT_EQ(Peak(Listen(kListen)), 0) << "a destroyed emitter is silent";
}

TEST_F(AudioWorld, MusicCarriesOnUnchangedAndCrossFadesToANewSong) {
    // The shared pointers are dropped at once, so these raw ones are good only while the bank
    // holds the sounds. They serve to tell the voices apart.
    const engine::Sound* songA = engine::SoundBank::Load("Sounds/Song A").get();
    const engine::Sound* songB = engine::SoundBank::Load("Sounds/Song B").get();
    const engine::Mixer& mixer = engine::Audio::GetMixer();
    engine::Audio::PlayMusic("Sounds/Song A");
    std::vector<float> fadingIn = Listen(0.5f);
    EXPECT_GT(Rms(fadingIn), 0);
    engine::Audio::PlayMusic("Sounds/Song A");
    EXPECT_EQ(mixer.VoiceCount(*songA), 1) << "the same music goes on";
    engine::Audio::PlayMusic("Sounds/Song B");
    // The old song stops counting as soon as the new one is asked for, before the fade has run.
    EXPECT_EQ(mixer.VoiceCount(*songA), 0);
    EXPECT_EQ(mixer.VoiceCount(*songB), 1);
    StepSeconds(engine::Audio::kMusicFadeSeconds + 0.1f);
    EXPECT_EQ(mixer.VoiceCount(), 1);
    engine::Audio::SetBusVolume(engine::AudioBus::music, 0);
    StepFrames(1);
    EXPECT_EQ(Peak(Listen(kListen)), 0);
    engine::Audio::StopMusic(0.1f);
    StepSeconds(0.2f);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}
