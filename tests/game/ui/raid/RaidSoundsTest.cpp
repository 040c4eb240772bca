// What a raid sounds like: button taps, the sound button of the start menu, the end stings and
// a whole level's music and rotor, measured from the mixer's recorded output.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Game.h"
#include "game/ui/menus/SoundToggle.h"
#include "game/ui/raid/UIController.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/ui/raid/RaidScreensScene.h"

using namespace audiotest;

namespace {

// The menu panel takes no taps until it has opened, so each case waits this long first.
constexpr float kPanelOpenSeconds = 0.3f;

class RaidSounds : public RaidScreensTest {
protected:
    void SetUp() override {
        OpenLevel();
        StepSeconds(kPanelOpenSeconds);
        // Recording starts only after the wait, so sounds from the opening are left out.
        engine::Audio::StartRecording();
    }

    // The first TakeRecording throws away what has gathered so far, so the result covers only the
    // seconds asked for.
    std::vector<float> Listen(float seconds) {
        engine::Audio::TakeRecording();
        StepSeconds(seconds);
        return engine::Audio::TakeRecording();
    }
    // The loaded sound is dereferenced directly, so the path must name one that exists.
    static int VoicesOf(const char* path) {
        return engine::Audio::GetMixer().VoiceCount(*engine::SoundBank::Load(path));
    }
};

using ShippedLevel = TestWorld;

}  // namespace

TEST_F(RaidSounds, EveryButtonTapIsHeard) {
    // The scene is silent before the tap, so whatever is measured afterwards comes from the tap.
    EXPECT_EQ(Peak(Listen(0.1f)), 0);
    engine::Audio::TakeRecording();
    // Listen does not fit here: Tap steps the frames itself, and the sound has to be recorded
    // during them.
    Tap("Menu Panel/Start Button");
    std::vector<float> tap = engine::Audio::TakeRecording();
    EXPECT_GT(Peak(tap), 0.05f);
    EXPECT_LE(Peak(tap), engine::Mixer::kCeiling);
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
}

TEST_F(RaidSounds, TheSoundButtonMutesEverythingAndIsRemembered) {
    EXPECT_EQ(TextOf("Menu Panel/Sound Button/Label"), SoundToggle::kOnText);
    Tap("Menu Panel/Sound Button");
    EXPECT_EQ(TextOf("Menu Panel/Sound Button/Label"), SoundToggle::kOffText);
    EXPECT_EQ(engine::Prefs::GetInt(engine::Audio::kMutedKey), 1);
    // An explosion and a button tap would both be heard if the mute did not hold, so a peak of
    // exactly zero covers both.
    engine::Audio::Play("Sounds/Explosion");
    Tap("Menu Panel/Start Button");
    EXPECT_EQ(Peak(Listen(0.5f)), 0);

    // Opening the level again builds a new button, whose label must come from the stored setting.
    OpenLevel();
    StepSeconds(kPanelOpenSeconds);
    EXPECT_EQ(TextOf("Menu Panel/Sound Button/Label"), SoundToggle::kOffText);
    Tap("Menu Panel/Sound Button");
    EXPECT_EQ(TextOf("Menu Panel/Sound Button/Label"), SoundToggle::kOnText);
    EXPECT_GT(Peak(Listen(0.1f)), 0) << "the unmuting tap itself is heard";
}

TEST_F(RaidSounds, TheEndOfARaidPlaysItsStingOverFadingMusic) {
    struct Case {
        bool win;
        const char* sting;
    };
    // Winning or losing ends the raid, so each pass opens a fresh level.
    for (Case c : {Case{true, UIController::kWinSound}, Case{false, UIController::kLoseSound}}) {
        OpenLevel();
        StepSeconds(kPanelOpenSeconds);
        // Started by hand, so that there is a track for the end of the raid to fade out.
        engine::Audio::PlayMusic("Sounds/Raid Music");
        Tap("Menu Panel/Start Button");
        c.win ? Game::Instance()->WinGame() : Game::Instance()->LoseGame();
        // No frame is stepped after the raid ends, so the sting has to start within that call. The
        // music is no longer counted as a voice of its sound once it begins to fade.
        EXPECT_EQ(VoicesOf(c.sting), 1) << c.sting;
        EXPECT_EQ(VoicesOf("Sounds/Raid Music"), 0) << "fading out";
        std::vector<float> sting = Listen(1);
        EXPECT_GT(Rms(sting), 0.02f);
        EXPECT_LE(Peak(sting), engine::Mixer::kCeiling);
        // Three seconds after the end both the sting and the faded music must have released their
        // voices.
        StepSeconds(2);
        EXPECT_EQ(engine::Audio::GetMixer().VoiceCount(), 0);
    }
}

// A shipped level, headless: its music and the helicopter's rotor play from the first frame,
// at a level a phone speaker carries, below full scale.
TEST_F(ShippedLevel, PlaysItsMusicAndRotorFromTheFirstFrame) {
    std::string error;
    // Scenes now come from the build file and not from code, so this case loads the real level.
    runtime.SetSceneSource(engine::ContentSceneSource::FromBuildFile(error));
    ASSERT_TRUE(runtime.LoadSceneNow(engine::SceneManager::BuildIndexOf("level_01"), error))
        << error;
    engine::Audio::StartRecording();
    StepSeconds(3);
    std::vector<float> out = engine::Audio::TakeRecording();
    const engine::Mixer& mixer = engine::Audio::GetMixer();
    EXPECT_EQ(mixer.VoiceCount(*engine::SoundBank::Load("Sounds/Raid Music")), 1);
    EXPECT_EQ(mixer.VoiceCount(*engine::SoundBank::Load("Sounds/Rotor")), 1);
    float rms = Rms(out);
    EXPECT_GT(rms, 0.02f);  // about -34 dB full scale
    EXPECT_LT(rms, 0.25f);  // about -12 dB
    EXPECT_LE(Peak(out), engine::Mixer::kCeiling);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
}
