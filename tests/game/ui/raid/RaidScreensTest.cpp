/*
 * Plays the raid screens from the start menu through a running raid to the win or lose panel,
 * mostly by tapping controls through the event system, and checks the panels, texts, saved values
 * and loaded scenes that result. The fixture saves the progress, opens a level and waits for the
 * menu to finish opening; StartRaid then takes a test into the running raid. A panel ignores taps
 * while it opens or closes, so a test waits before pressing its buttons. Progress, wallet, quit
 * request and time scale are shared outside the scene and outlive a reload. Two groups of plain
 * tests check the bonus rounding and the loss texts without a scene.
 */
#include "tests/game/ui/raid/RaidScreensScene.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Currency.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"
#include "game/ui/raid/AwardBar.h"
#include "game/ui/raid/RaidStats.h"
#include "game/ui/raid/UIController.h"
#include "game/ui/raid/WinPanel.h"

namespace {

// Waited out before a panel's buttons are tapped; an earlier tap is ignored.
constexpr float kPanelOpenSeconds = 0.3f;

// Level 3 is played after two won levels.
constexpr int kWonLevels = 2;

class RaidScreens : public RaidScreensTest {
protected:
    // The progress is saved before the level opens, so the menu comes up with it: 2 levels won
    // read as "LEVEL 3".
    void SetUp() override {
        KeySave::SetInt(KeySave::level, kWonLevels);
        OpenLevel();
        StepSeconds(kPanelOpenSeconds);
    }

    // A failed assertion here returns only from this helper, and the calling test runs on.
    void StartRaid() {
        Tap("Menu Panel/Start Button");
        ASSERT_EQ(Game::Instance()->GameState(), Game::State::game);
    }
};

TEST_F(RaidScreens, OpenWithTheLevelNumberAndFadeFromBlack) {
    // The level is opened again because SetUp has already let the fade run for a while; full black
    // can be seen only before the first frame.
    OpenLevel();
    engine::GameObject& fading = Find("Fading");
    EXPECT_TRUE(fading.ActiveSelf());
    EXPECT_FLOAT_EQ(fading.GetComponent<engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(TextOf("Menu Panel/Level Text"), "LEVEL 3");

    StepSeconds(UIController::kFadeSeconds + 0.05f);
    EXPECT_FLOAT_EQ(fading.GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    EXPECT_FALSE(fading.ActiveSelf());
}

TEST_F(RaidScreens, StartSwapsTheMenuForTheDisplay) {
    StartRaid();
    EXPECT_TRUE(Find("Game Panel").ActiveSelf());
    // The display appears at once, while the menu stays active until its closing animation ends.
    StepSeconds(kPanelOpenSeconds);
    EXPECT_FALSE(Find("Menu Panel").ActiveSelf());
}

TEST_F(RaidScreens, EscapeOrBackInTheStartMenuLeavesTheGameButNotTheRaid) {
    using engine::Input;
    using engine::Key;
    using engine::Platform;
    // The key is down for one frame and up for the next, so that each call counts as a new press.
    auto press = [&](Key key) {
        Input::SetKey(key, true);
        StepFrames(1);
        Input::SetKey(key, false);
        StepFrames(1);
    };
    for (Key key : {Key::Escape, Key::Back}) {
        // The request is cleared before each key, or the second would pass on the first one's
        // result.
        Platform::Reset();
        press(key);
        EXPECT_TRUE(Platform::QuitRequested()) << static_cast<int>(key);
    }
    Platform::Reset();
    press(Key::Up);
    EXPECT_FALSE(Platform::QuitRequested()) << "another key";
    StartRaid();
    press(Key::Escape);
    press(Key::Back);
    EXPECT_FALSE(Platform::QuitRequested()) << "a running raid is the pause menu's";
}

TEST_F(RaidScreens, EscapeOrBackClosesTheOpenMenuWindowBeforeLeavingTheGame) {
    using engine::Input;
    using engine::Key;
    using engine::Platform;
    OpenLevel();
    StepSeconds(kPanelOpenSeconds);
    auto press = [&](Key key) {
        Input::SetKey(key, true);
        StepFrames(1);
        Input::SetKey(key, false);
        StepFrames(1);
    };
    for (const char* window : {"Menu Panel/Minigun Window", "Menu Panel/Squad Window"}) {
        for (Key key : {Key::Escape, Key::Back}) {
            Platform::Reset();
            // The window is switched on directly, without its button, so the test depends only on
            // how the key closes it.
            Find(window).SetActive(true);
            press(key);
            EXPECT_FALSE(Find(window).ActiveSelf()) << window;
            EXPECT_FALSE(Platform::QuitRequested()) << window;
            EXPECT_TRUE(Find("Menu Panel").ActiveSelf()) << "the menu stays";
        }
    }
    // With both windows closed, the same key now reaches the menu and asks to quit.
    press(Key::Escape);
    EXPECT_TRUE(Platform::QuitRequested()) << "no window left open";
}

TEST_F(RaidScreens, ClosingOrOpeningPanelTakesNoClicks) {
    // A fresh load puts the first tap inside the opening animation, which SetUp had already waited
    // out.
    OpenLevel();
    int starts = 0;
    // Subscribed after the load, because the reopened level has a Game of its own.
    Game::Instance()->OnStartGame.Subscribe([&] { ++starts; });
    Tap("Menu Panel/Start Button");
    EXPECT_EQ(starts, 0) << "still opening";

    StepSeconds(kPanelOpenSeconds);
    Tap("Menu Panel/Start Button");
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(Find("Menu Panel").ActiveSelf()) << "the closing animation still runs";
    Tap("Menu Panel/Start Button");
    EXPECT_EQ(starts, 1) << "closing";
}

TEST_F(RaidScreens, WinShowsTheLevelJustWonAndTheRaidsTakings) {
    StartRaid();
    Game::Instance()->SetLevelMoney(17);
    Game::Instance()->SetLevelGears(5);
    Game::Instance()->WinGame();
    StepFrames(1);

    EXPECT_FALSE(Find("Game Panel").ActiveSelf());
    EXPECT_TRUE(Find("Win Panel").ActiveSelf());
    EXPECT_EQ(TextOf("Win Panel/Title"), "COMPLETE\nLEVEL 3");
    EXPECT_EQ(Find("Win Panel").FindChild("Level Text"), nullptr) << "the title says it once";
    EXPECT_EQ(TextOf("Win Panel/Civilians Text"), "x 0");
    EXPECT_EQ(TextOf("Win Panel/Coins Text"), "17");
    EXPECT_EQ(TextOf("Win Panel/Gears Text"), "5");
    EXPECT_FALSE(Find("Win Panel/Bonus Text").ActiveSelf()) << "until STOP";
    // The gears change after the win, so the panel must keep following the count and not copy it
    // once.
    Game::Instance()->SetLevelGears(6);
    StepFrames(1);
    EXPECT_EQ(TextOf("Win Panel/Gears Text"), "6") << "a gear still in flight lands";
}

TEST_F(RaidScreens, StopMultipliesTheRaidsMoneyOnceIntoTheSavedWallet) {
    StartRaid();
    // The raid's coins are in the wallet already, beside what was there before.
    Currency::SetMoney(100 + 20);
    Game::Instance()->SetLevelMoney(20);
    Game::Instance()->WinGame();
    StepSeconds(kPanelOpenSeconds);
    auto* bar = Find("Win Panel/Award Bar").GetComponent<AwardBar>();
    Tap("Win Panel/Reward Button");
    // The arrow's stopping place is not fixed, so the expected multiplier is read from the stopped
    // bar. At 3 the wallet would hold 100 + 20 * 3 = 160: the 20 already in it count as the first
    // share, and 40 are added.
    const int multiplier = WinPanel::BonusMultiplier(bar->BonusRate());
    ASSERT_GE(multiplier, 2) << "every section of the shipped bar pays";
    EXPECT_EQ(Currency::Money(), 100 + 20 * multiplier);
    EXPECT_EQ(engine::Prefs::GetInt(KeySave::money), 100 + 20 * multiplier) << "saved";
    EXPECT_TRUE(Find("Win Panel/Bonus Text").ActiveSelf());
    EXPECT_EQ(TextOf("Win Panel/Bonus Text"), "x " + std::to_string(multiplier));
    // The wallet is credited at the press; only the coins text takes time to count up.
    StepSeconds(WinPanel::kCountUpSeconds + 0.1f);
    EXPECT_EQ(TextOf("Win Panel/Coins Text"), std::to_string(20 * multiplier)) << "counted up";

    Tap("Win Panel/Reward Button");
    EXPECT_EQ(Currency::Money(), 100 + 20 * multiplier) << "credited once";
}

TEST(WinPanelBonus, TheBarsRateRoundsToAMultiplierOfAtLeastOne) {
    struct Case {
        float rate;
        int multiplier;
    };
    // A rate of 2.4 goes to 2, while 0 and -3 are raised to 1, which leaves the raid's money as it
    // was.
    for (Case c : {Case{2, 2}, Case{3, 3}, Case{5, 5}, Case{2.4f, 2}, Case{0, 1}, Case{-3, 1}})
        EXPECT_EQ(WinPanel::BonusMultiplier(c.rate), c.multiplier) << c.rate;
}

TEST_F(RaidScreens, ClaimLoadsTheCampAndTheNextRaidShowsTheNextLevel) {
    StartRaid();
    Game::Instance()->WinGame();
    StepSeconds(kPanelOpenSeconds);
    Tap("Win Panel/Claim Button");
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), kCampScene);
    // The saved count goes from 2 to 3, and the menu shows one more than that, hence "LEVEL 4"
    // below.
    EXPECT_EQ(KeySave::GetInt(KeySave::level), kWonLevels + 1);

    engine::SceneManager::LoadScene(kLevelScene);
    StepFrames(1);
    EXPECT_EQ(TextOf("Menu Panel/Level Text"), "LEVEL 4");
}

TEST_F(RaidScreens, RewardButtonStopsTheArrowOnce) {
    StartRaid();
    Game::Instance()->WinGame();
    StepSeconds(kPanelOpenSeconds);
    auto* bar = Find("Win Panel/Award Bar").GetComponent<AwardBar>();
    ASSERT_TRUE(bar->Moving());

    Tap("Win Panel/Reward Button");
    EXPECT_FALSE(bar->Moving());
    const float stopped = bar->Value();
    // The arrow is set moving again by hand, so a second press that still worked would be seen to
    // stop it. The frames stepped by the tap also carry it away from the stored value.
    bar->StartMove();
    Tap("Win Panel/Reward Button");
    EXPECT_TRUE(bar->Moving()) << "a second press does nothing";
    EXPECT_NE(bar->Value(), stopped);
}

TEST_F(RaidScreens, LoseScreenOpensASecondLaterEvenWhilePaused) {
    StartRaid();
    Game::Instance()->LoseGame();
    // Time is frozen right after the loss, so the delay must count unscaled time.
    engine::Time::SetTimeScale(0);
    StepFrames(1);
    EXPECT_FALSE(Find("Game Panel").ActiveSelf());

    StepSeconds(UIController::kLoseScreenDelay - 0.1f);
    EXPECT_FALSE(Find("Lose Panel").ActiveSelf());
    // The two waits add up to 0.05 seconds more than the delay.
    StepSeconds(0.15f);
    EXPECT_TRUE(Find("Lose Panel").ActiveSelf());
    StepFrames(1);
    EXPECT_EQ(TextOf("Lose Panel/Level Text"), "Level 3");
    // The time scale is global and would otherwise stay at 0 after this test.
    engine::Time::SetTimeScale(1);
}

TEST_F(RaidScreens, TheLoseScreenSaysWhyAndShowsTheRaidsStats) {
    StartRaid();
    StepSeconds(62);
    Game::Instance()->LoseGame();
    // Had the clock run on after the loss, these five seconds would make the text read 1:07 or
    // later instead of 1:02.
    StepSeconds(5);
    StepSeconds(UIController::kLoseScreenDelay + kPanelOpenSeconds);
    EXPECT_EQ(TextOf("Lose Panel/Reason Text"), "THE COLUMN FELL");
    EXPECT_EQ(TextOf("Lose Panel/Stats Text"), "TIME 1:02\nENEMIES DOWN 0\nCOLLECTORS SAVED 0")
        << "the clock stopped with the raid";
}

TEST(RaidStatsText, EachLossHasItsWords) {
    EXPECT_STREQ(RaidStats::LossText(Game::LossReason::column), "THE COLUMN FELL");
    EXPECT_STREQ(RaidStats::LossText(Game::LossReason::hero), "THE HERO FELL");
    EXPECT_STREQ(RaidStats::LossText(Game::LossReason::restart), "RAID GIVEN UP");
}

TEST(RaidStatsText, TimeReadsMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 9.99 stays at 0:09, and 754.5 is 12 * 60 + 34.5, so
    // 12:34. A negative time reads as zero.
    for (Case c : {Case{0, "0:00"}, Case{9.99, "0:09"}, Case{60, "1:00"}, Case{754.5, "12:34"},
                   Case{-3, "0:00"}})
        EXPECT_EQ(RaidStats::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(RaidScreens, RetryReloadsTheSameLevelAndKeepsTheProgress) {
    StartRaid();
    Game::Instance()->LoseGame();
    StepSeconds(UIController::kLoseScreenDelay + kPanelOpenSeconds);
    Tap("Lose Panel/Retry Button");

    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), kLevelScene);
    // The scene index is the same before and after a retry; the menu state is what shows that the
    // level was loaded anew.
    EXPECT_EQ(Game::Instance()->GameState(), Game::State::menu);
    EXPECT_EQ(KeySave::GetInt(KeySave::level), kWonLevels);
    EXPECT_FALSE(Find("Lose Panel").ActiveSelf());
}

TEST_F(RaidScreens, FadingToBlackShowsTheOverlayAndCatchesTouches) {
    // Together with the wait in SetUp this outlasts the opening fade, so the overlay starts out
    // inactive.
    StepSeconds(UIController::kFadeSeconds);
    engine::GameObject& fading = Find("Fading");
    auto* group = fading.GetComponent<engine::CanvasGroup>();
    ASSERT_FALSE(fading.ActiveSelf());

    UIController::Instance()->Fading(true);
    StepSeconds(UIController::kFadeSeconds + 0.05f);
    EXPECT_TRUE(fading.ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->BlocksRaycasts());

    UIController::Instance()->Fading(false);
    StepSeconds(UIController::kFadeSeconds + 0.05f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    // Being transparent is not enough: an unseen overlay that still caught touches would block the
    // buttons beneath it.
    EXPECT_FALSE(group->BlocksRaycasts());
}

}  // namespace
