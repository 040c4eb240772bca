// The pause of a running raid: every way in and out, what its panel's controls change, and a
// shipped level standing still while it is open.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UIImage.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"
#include "game/ui/raid/PauseMenu.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/game/civilians/RaidWorld.h"
#include "tests/game/ui/raid/RaidScreensScene.h"

namespace {

// Waited out after the menu opens and again after the start tap, before a test touches the
// controls.
constexpr float kPanelOpenSeconds = 0.3f;

// Each test begins at the start menu with no raid running; those that need a pause call StartRaid
// first.
class PauseMenuTest : public RaidScreensTest {
protected:
    void SetUp() override {
        OpenLevel();
        StepSeconds(kPanelOpenSeconds);
    }
    void StartRaid() {
        Tap("Menu Panel/Start Button");
        StepSeconds(kPanelOpenSeconds);
    }
    // Looked up afresh on each call, so no pointer is kept across a level reload, which replaces
    // the scene's objects.
    static PauseMenu& Menu() { return *Find("Pause Window").GetComponent<PauseMenu>(); }
    static bool PanelShown() { return Find("Pause Window/Panel").ActiveInHierarchy(); }
    // Down and up are both sent before the one frame, so the press has to be noticed although the
    // key is already up when the frame runs.
    void Press(engine::Key key) {
        engine::Input::SetKey(key, true);
        engine::Input::SetKey(key, false);
        StepFrames(1);
    }
    // A tap at a fraction of the control's width, at its middle height.
    void TapAt(const std::string& path, float fraction) {
        // For a control starting at x 100 and 200 wide, a fraction of 0.25 puts the pointer at 100
        // + 0.25 * 200 = 150.
        engine::Rect rect = Find(path).GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Vec2 point{rect.min.x + fraction * rect.Width(), rect.Center().y};
        engine::Input::SetPointer(point, true);
        StepFrames(1);
        engine::Input::SetPointer(point, false);
        StepFrames(1);
    }
};

TEST_F(PauseMenuTest, EveryPauseKeyStopsTheRaidAndResumesIt) {
    StartRaid();
    // The same key opens and closes the panel, and each round ends resumed, so the next key starts
    // from a running raid.
    for (engine::Key key : {engine::Key::Escape, engine::Key::P, engine::Key::Back}) {
        SCOPED_TRACE(static_cast<int>(key));
        Press(key);
        EXPECT_TRUE(Menu().IsOpen());
        EXPECT_TRUE(PanelShown());
        EXPECT_TRUE(engine::Time::Paused());
        EXPECT_TRUE(engine::Audio::Paused());
        // The pause is made during the frame of the press, so the zero frame time is checked one
        // frame later.
        StepFrames(1);
        EXPECT_EQ(engine::Time::DeltaTime(), 0) << "the frames after the press stand still";
        EXPECT_FALSE(Find("Pause Window/Pause Button").ActiveSelf()) << "hidden while open";
        Press(key);
        EXPECT_FALSE(Menu().IsOpen());
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(engine::Time::Paused());
        EXPECT_FALSE(engine::Audio::Paused());
        StepFrames(1);
        EXPECT_GT(engine::Time::DeltaTime(), 0);
    }
}

// Tries the key on both sides of a running raid, before the start and after the loss. The HUD
// button follows the same rule and shows just in between.
TEST_F(PauseMenuTest, OnlyARunningRaidPauses) {
    Press(engine::Key::Escape);
    EXPECT_FALSE(Menu().IsOpen()) << "the start menu";
    EXPECT_FALSE(Find("Pause Window/Pause Button").ActiveSelf());
    StartRaid();
    EXPECT_TRUE(Find("Pause Window/Pause Button").ActiveSelf());
    Game::Instance()->LoseGame();
    StepFrames(1);
    Press(engine::Key::Escape);
    EXPECT_FALSE(Menu().IsOpen()) << "the raid has ended";
    EXPECT_FALSE(Find("Pause Window/Pause Button").ActiveSelf());
}

TEST_F(PauseMenuTest, TheHudButtonPausesAndResumeGoesOn) {
    StartRaid();
    Tap("Pause Window/Pause Button");
    EXPECT_TRUE(Menu().IsOpen());
    Tap("Pause Window/Panel/Resume Button");
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_FALSE(engine::Time::Paused());
}

// Losing the window pauses by itself, but getting it back does not resume, so the raid never
// restarts under a player who is not ready.
TEST_F(PauseMenuTest, TheWindowGoingAwayOpensThePanelAndItStaysOpenOnReturn) {
    StartRaid();
    engine::Platform::SetWindowAway(true);
    StepFrames(2);
    EXPECT_TRUE(Menu().IsOpen());
    engine::Platform::SetWindowAway(false);
    StepFrames(2);
    EXPECT_TRUE(Menu().IsOpen()) << "the player resumes when ready";
    EXPECT_TRUE(engine::Time::Paused());
}

TEST_F(PauseMenuTest, ThePausedRaidIsSilent) {
    StartRaid();
    engine::Audio::StartRecording();
    engine::Audio::PlayMusic("Sounds/Raid Music");
    StepSeconds(0.2f);
    // Proves that the recording picks up the music at all; without it the silence checked below
    // could pass for the wrong reason.
    EXPECT_GT(audiotest::Peak(engine::Audio::TakeRecording()), 0);
    Press(engine::Key::P);
    StepSeconds(0.1f);
    // Taking the recording also empties it. This one is thrown away because it still holds sound
    // from around the moment of the pause, and the next half second is then measured alone.
    engine::Audio::TakeRecording();
    StepSeconds(0.5f);
    EXPECT_EQ(audiotest::Peak(engine::Audio::TakeRecording()), 0);
    Press(engine::Key::P);
    StepSeconds(0.2f);
    EXPECT_GT(audiotest::Peak(engine::Audio::TakeRecording()), 0);
}

TEST_F(PauseMenuTest, SoundMusicAndVolumeAreKeptInTheSavedProgress) {
    StartRaid();
    Press(engine::Key::Escape);
    EXPECT_EQ(TextOf("Pause Window/Panel/Sound Button/Label"), PauseMenu::kSoundOnText);
    Tap("Pause Window/Panel/Sound Button");
    // The stored value says muted, so 1 means sound off, the reverse of what the label's On and
    // Off suggest.
    EXPECT_EQ(engine::Prefs::GetInt(engine::Audio::kMutedKey), 1);
    EXPECT_EQ(TextOf("Pause Window/Panel/Sound Button/Label"), PauseMenu::kSoundOffText);
    Tap("Pause Window/Panel/Music Button");
    EXPECT_EQ(engine::Prefs::GetInt(engine::Audio::kMusicKey), 0);
    EXPECT_EQ(TextOf("Pause Window/Panel/Music Button/Label"), PauseMenu::kMusicOffText);
    Tap("Pause Window/Panel/Music Button");
    // Music is stored as a level and not a flag: the button moves it between 0 and 100.
    EXPECT_EQ(engine::Prefs::GetInt(engine::Audio::kMusicKey), 100);
    TapAt("Pause Window/Panel/Volume Slider", 0.25f);
    // A quarter of the slider's width is saved as about 25 of 100. The margin of 1 allows for
    // rounding of the pointer position, and the fill shows the same quarter as 0.25.
    EXPECT_NEAR(engine::Prefs::GetInt(engine::Audio::kMasterKey), 25, 1);
    EXPECT_NEAR(
        Find("Pause Window/Panel/Volume Slider/Fill").GetComponent<engine::UIImage>()->FillAmount(),
        0.25f, 0.01f);
    EXPECT_TRUE(Menu().IsOpen()) << "the controls leave the game paused";
}

TEST_F(PauseMenuTest, RestartCountsAsALostRaidAndLoadsTheLevelAgain) {
    KeySave::SetInt(KeySave::level, 0);
    StartRaid();
    bool lost = false;
    // The subscription is on the Game of the first load, which must raise its loss before the
    // reload replaces it. The local flag outlives that object.
    Game::Instance()->OnLoseGame.Subscribe([&] { lost = true; });
    // Kept for its address alone: after the restart it is compared, never dereferenced.
    const Game* before = Game::Instance();
    Press(engine::Key::Escape);
    Tap("Pause Window/Panel/Restart Button");
    EXPECT_TRUE(lost);
    EXPECT_NE(Game::Instance(), before);
    EXPECT_EQ(Game::Instance()->GameState(), Game::State::menu);
    EXPECT_FALSE(engine::Time::Paused());
    // The saved level was set to 0 before the raid, and a loss must not advance it.
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 0);
}

TEST_F(PauseMenuTest, QuitAsksTheProgramToEnd) {
    StartRaid();
    Press(engine::Key::Escape);
    // Stops here if the button is hidden, since the tap below would then reach nothing.
    ASSERT_TRUE(Find("Pause Window/Panel/Quit Button").ActiveSelf()) << "a desktop build";
    EXPECT_FALSE(engine::Platform::QuitRequested());
    Tap("Pause Window/Panel/Quit Button");
    EXPECT_TRUE(engine::Platform::QuitRequested());
}

// Every object of a shipped level where it was, while the gunner keeps a finger on the screen.
class PausedLevel : public RaidWorld {
protected:
    using Places = std::map<std::string, engine::Vec3>;
    // Walks the tree depth first and records each object's position under its path. The order of
    // children decides the keys, so two snapshots can be matched only while siblings keep their
    // order.
    static void Collect(const engine::GameObject& object, const std::string& path, Places& out) {
        const std::string mine = path + "/" + object.Name();
        // Same-named siblings are told apart by their order.
        std::string key = mine;
        // Three siblings named Tree become Tree, Tree#1 and Tree#2. Children build on the plain
        // path without the number, so a Leaf under the second Tree is found as Tree/Leaf#1.
        for (int n = 1; out.count(key); ++n)
            key = mine + "#" + std::to_string(n);
        out[key] = object.GetTransform().Position();
        for (size_t i = 0; i < object.ChildCount(); ++i)
            Collect(object.Child(i), mine, out);
    }
    Places Snapshot() {
        Places places;
        for (const auto& root : runtime.ActiveScene().Roots())
            Collect(*root, "", places);
        return places;
    }
};

TEST_F(PausedLevel, NothingInTheWorldMovesWhilePaused) {
    KeySave::SetInt(KeySave::aliveCollectors, 2);
    LoadLevel("level_01");
    StepFrames(1);
    Game::Instance()->StartGame();
    // Lets the raid run long enough to be well under way, so there are moving objects for the
    // pause to hold still.
    StepSeconds(8);
    engine::Input::SetKey(engine::Key::Escape, true);
    engine::Input::SetKey(engine::Key::Escape, false);
    StepFrames(1);
    // The finger goes down after the pause has taken hold and before the snapshot, so anything the
    // press itself moved would be part of the starting picture.
    engine::Input::SetPointer({270, 500}, true);
    StepFrames(1);
    const Places before = Snapshot();
    const int money = Game::Instance()->LevelMoney();
    const double seconds = engine::Time::Seconds();
    // Drags one unit to the right per frame, from x 270 to 389, so the input that aims the gun
    // keeps coming during the pause.
    for (int frame = 0; frame < 120; ++frame) {
        engine::Input::SetPointer({270.0f + frame, 500}, true);
        StepFrames(1);
    }
    const Places after = Snapshot();
    // Compared exactly and without a margin: paused time must not advance even by a rounding
    // error.
    EXPECT_EQ(engine::Time::Seconds(), seconds);
    EXPECT_EQ(Game::Instance()->LevelMoney(), money);
    // With equal sizes and each old path found again below, the two snapshots hold the same set of
    // paths.
    ASSERT_EQ(after.size(), before.size()) << "nothing made or destroyed";
    int moved = 0;
    for (const auto& [path, place] : before) {
        auto it = after.find(path);
        ASSERT_NE(it, after.end()) << path;
        // Counts each moved object but names the first five only. With seven moved, five are
        // listed and the check after the loop reports 7.
        if (it->second != place && ++moved <= 5)
            ADD_FAILURE() << path << " moved";
    }
    EXPECT_EQ(moved, 0);

    // The finger is lifted before resuming, so the movement found afterwards does not depend on a
    // drag still in progress.
    engine::Input::SetPointer({270, 500}, false);
    engine::Input::SetKey(engine::Key::Escape, true);
    engine::Input::SetKey(engine::Key::Escape, false);
    StepSeconds(1);
    const Places resumed = Snapshot();
    int movedAfter = 0;
    for (const auto& [path, place] : before) {
        auto it = resumed.find(path);
        // Once the raid runs again objects may be destroyed, so a missing path is skipped here,
        // where the paused comparison treats it as a failure.
        if (it != resumed.end() && it->second != place)
            ++movedAfter;
    }
    EXPECT_GT(movedAfter, 0) << "the raid goes on once resumed";
}

}  // namespace
