/*
 * Plays the tutorial through the real menus and raid screens and checks when each step starts,
 * what it points at and how it ends. A test saves some progress, opens a level or a hand-written
 * raid, then taps, closes overlays or lets time pass. The menu walkthroughs share one highlight
 * overlay and are recognised by where its ring stands; the level-2 hints have another, which stops
 * time until it is closed. Saved progress has to be in place before a scene loads, and the time
 * scale, being global, must be back at 1 when a test ends.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Game.h"
#include "game/enemies/Enemy.h"
#include "game/helicopter/Joystick.h"
#include "game/tutorial/TutorialHighlightPanel.h"
#include "game/tutorial/TutorialObject.h"
#include "game/ui/raid/UIController.h"
#include "game/world/DestroyableCar.h"
#include "tests/game/ui/menus/MenuWorld.h"

namespace {

using engine::Vec3;

// --- when each step starts ---

struct RuleCase {
    const char* name;
    // The save the level opens with; fields a case does not name keep their defaults.
    MenuWorld::Progress progress;
    int highlightedMarker;  // on the start menu; -1: none
    // This and the next say whether the button is visible on the start menu, which is separate
    // from being highlighted.
    bool squadButton;
    bool minigunButton;
    // Whether the figure-eight hint shows one frame after START.
    bool eightAtStart;
    bool level2AtStart;  // level_01 carries no car marker: the step reports it
};

class TutorialRule : public MenuWorld, public ::testing::WithParamInterface<RuleCase> {
protected:
    // Finds out which button the ring points at by comparing screen positions. The result is the
    // marker's id, -1 when the overlay is hidden, or -2 when the ring is on neither button, so a
    // misplaced ring cannot pass for no highlight.
    int HighlightedMarker() {
        if (!Shown(kMenuHint))
            return -1;
        const engine::Vec2 ring =
            Get<engine::RectTransform>(std::string(kMenuHint) + "/Ring").ScreenPosition();
        for (int id : {Tutorial::kMinigunButtonMarker, Tutorial::kSquadButtonMarker}) {
            const engine::GameObject* marker = TutorialObject::GetById(id);
            const engine::Vec2 at =
                marker ? marker->GetComponent<engine::RectTransform>()->ScreenPosition() : ring;
            // The horizontal and vertical distances together must stay under one pixel. A missing
            // marker borrowed the ring's own position above, so it has to be ruled out here.
            if (marker && std::abs(at.x - ring.x) + std::abs(at.y - ring.y) < 1)
                return id;
        }
        return -2;
    }
};

TEST_P(TutorialRule, DecidesTheStepsOfTheMenuAndTheRaid) {
    const RuleCase& c = GetParam();
    OpenLevel(c.progress);
    // The menu is checked before START is clicked, since starting the raid takes the highlight
    // away.
    EXPECT_EQ(HighlightedMarker(), c.highlightedMarker);
    EXPECT_EQ(Shown(std::string(kMenu) + "/Squad Button"), c.squadButton);
    EXPECT_EQ(Shown(std::string(kMenu) + "/Minigun Button"), c.minigunButton);

    Get<UIController>("Raid Screens").OnStart_BtnClick();
    StepFrames(1);
    EXPECT_FALSE(Shown(kMenuHint)) << "a started raid drops the menu highlight";
    EXPECT_EQ(Shown("Raid Screens/Tutorial/Eight"), c.eightAtStart);
    // The error about marker 0 serves as a sign that the level-2 step has started, as this level
    // has no such marker.
    EXPECT_EQ(LogHas("Tutorial finds no marker 0"), c.level2AtStart);
}

// Recruiting comes before repairing: in the last case the gun is worn by 40 at level 4, yet the
// ring is on the squad button and the minigun button is still hidden. With the recruit made, wear
// decides: 40 brings the ring to the minigun button, while an unworn gun leaves the menu without a
// highlight. The level-2 step starts in just one case, at level 1.
INSTANTIATE_TEST_SUITE_P(
    Progress, TutorialRule,
    ::testing::Values(RuleCase{"NewSave", {.level = 0}, -1, false, false, true, false},
                      RuleCase{"FirstWinRecruits",
                               {.level = 1},
                               Tutorial::kSquadButtonMarker,
                               true,
                               false,
                               false,
                               true},
                      RuleCase{"RecruitedAndWornRepairs",
                               {.level = 2, .copRecruited = true, .wear = 40},
                               Tutorial::kMinigunButtonMarker,
                               true,
                               true,
                               false,
                               false},
                      RuleCase{"RecruitedAsNewWaits",
                               {.level = 2, .copRecruited = true},
                               -1,
                               true,
                               true,
                               false,
                               false},
                      RuleCase{
                          "AllDone",
                          {.level = 3, .copRecruited = true, .minigunRepaired = true, .wear = 40},
                          -1,
                          true,
                          true,
                          false,
                          false},
                      RuleCase{"RecruitLeftOverLater",
                               {.level = 4, .wear = 40},
                               Tutorial::kSquadButtonMarker,
                               true,
                               false,
                               false,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the figure-eight hint ---

TEST_F(MenuWorld, TheFigureEightFadesHalfASecondAfterTheFirstPressWhateverTheTimeScale) {
    OpenLevel({.level = 0});
    Get<UIController>("Raid Screens").OnStart_BtnClick();
    StepFrames(1);
    auto& group = Get<engine::CanvasGroup>("Raid Screens/Tutorial/Eight");
    ASSERT_TRUE(Shown("Raid Screens/Tutorial/Eight"));
    Joystick::OnJoystickDown.Raise();
    // With scaled time standing still, the fade can only finish if it runs on real time.
    engine::Time::SetTimeScale(0);
    // Still inside the half-second delay, so the opacity has not begun to fall.
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    // 1.05 s since the press, which covers the delay and the whole fade.
    StepSeconds(0.6f);
    EXPECT_NEAR(group.Alpha(), 0, 1e-3f);
    EXPECT_TRUE(Find("Raid Screens/Tutorial/Eight").ActiveSelf()) << "stays at opacity 0";
    // Another press after the fade must be harmless.
    Joystick::OnJoystickDown.Raise();
    // The time scale is global; left at 0 it would freeze the tests that follow.
    engine::Time::SetTimeScale(1);
}

// --- highlight overlays ---

struct CloseCase {
    // What one close mode means for a click inside the ring and for one outside it.
    CloseOnClick mode;
    bool insideCloses;
    bool outsideCloses;
};

class HighlightClose : public MenuWorld, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HighlightClose, ClicksCloseAsTheModeSays) {
    const CloseCase& c = GetParam();
    // With the recruit and the repair both done no walkthrough runs, so the overlay is free for
    // the test to drive.
    OpenLevel({.level = 3, .copRecruited = true, .minigunRepaired = true});
    auto& panel = Get<TutorialHighlightPanel>(kMenuHint);
    panel.SetCloseOnClick(c.mode);
    int closes = 0;
    panel.OnClose.Subscribe([&] { ++closes; });

    panel.HighlightRectItem({200, 300}, 1);
    panel.InsideClick();
    EXPECT_EQ(closes, c.insideCloses ? 1 : 0);
    // Opened again because the inside click may have closed it. The counter is reset afterwards,
    // so only the outside click is counted.
    panel.HighlightRectItem({200, 300}, 1);
    closes = 0;
    panel.OutsideClick();
    EXPECT_EQ(closes, c.outsideCloses ? 1 : 0);
    // The second click decides the final state: the overlay is still open exactly when an outside
    // click does not close it.
    EXPECT_EQ(panel.GetGameObject().ActiveSelf(), !c.outsideCloses);
}

INSTANTIATE_TEST_SUITE_P(Modes, HighlightClose,
                         ::testing::Values(CloseCase{CloseOnClick::disabled, false, false},
                                           CloseCase{CloseOnClick::anywhere, true, true},
                                           CloseCase{CloseOnClick::circleInside, true, false},
                                           CloseCase{CloseOnClick::circleOutside, false, true}));

// A retried level's menu may open on a walkthrough (the gun wore in the lost raid): its dimmed
// backdrop and text box lie over START, and a tap on START still starts the raid.
TEST_F(MenuWorld, StartWorksWhileAMenuWalkthroughPointsElsewhere) {
    struct Case {
        Progress progress;
        const char* walkthrough;
    };
    const Case cases[] = {
        {{.level = 1}, "the recruit"},
        {{.level = 1, .copRecruited = true, .wear = 10}, "the repair"},
    };
    for (const Case& c : cases) {
        OpenLevel(c.progress, "level_02");
        ASSERT_TRUE(Shown(kMenuHint)) << c.walkthrough;
        // Gives the menu and the walkthrough time to settle, so the tap meets the overlay as a
        // player would.
        StepSeconds(3);
        Tap("Raid Screens/Menu Panel/Start Button");
        // Both must hold: the raid runs and the highlight is gone, so the walkthrough does not
        // linger over the raid.
        EXPECT_EQ(Game::Instance()->GameState(), Game::State::game) << c.walkthrough;
        EXPECT_FALSE(Shown(kMenuHint)) << c.walkthrough;
    }
}

// A window a walkthrough points into may be closed by its button or by Escape: the ring goes
// back to the button that opens the window, and nothing is bought or repaired on the way.
TEST_F(MenuWorld, AClosedWindowSendsItsWalkthroughBackToItsButton) {
    struct Case {
        const char* name;
        Progress progress;
        const char* window;
        int opener;
        bool escape;
    };
    const Case cases[] = {
        {"recruit, close button", {.level = 1}, kSquadWindow, Tutorial::kSquadButtonMarker, false},
        {"recruit, Escape", {.level = 1}, kSquadWindow, Tutorial::kSquadButtonMarker, true},
        {"repair, close button",
         {.level = 2, .copRecruited = true, .wear = 40},
         kMinigunWindow,
         Tutorial::kMinigunButtonMarker,
         false},
        {"repair, Escape",
         {.level = 2, .copRecruited = true, .wear = 40},
         kMinigunWindow,
         Tutorial::kMinigunButtonMarker,
         true},
    };
    const std::string ring = std::string(kMenuHint) + "/Ring";
    // Looks both positions up afresh on each call, because the ring moves between the menu and the
    // window. A hidden overlay counts as not being on the button, wherever its ring was left.
    auto ringOn = [&](int id) {
        const engine::Vec2 at =
            TutorialObject::GetById(id)->GetComponent<engine::RectTransform>()->ScreenPosition();
        const engine::Vec2 now = Get<engine::RectTransform>(ring).ScreenPosition();
        return Shown(kMenuHint) && std::abs(at.x - now.x) + std::abs(at.y - now.y) < 1;
    };
    for (const Case& c : cases) {
        OpenLevel(c.progress);
        ASSERT_TRUE(ringOn(c.opener)) << c.name;
        // The ring lies over the opening button, so a tap there has to open the window.
        Tap(ring);
        ASSERT_TRUE(Shown(c.window)) << c.name;
        ASSERT_FALSE(ringOn(c.opener)) << c.name << ": the ring moved into the window";
        if (c.escape) {
            // Pressed for one frame and released for the next; a key left down would carry over
            // into the following case.
            engine::Input::SetKey(engine::Key::Escape, true);
            StepFrames(1);
            engine::Input::SetKey(engine::Key::Escape, false);
            StepFrames(1);
        } else {
            Tap(std::string(c.window) + "/Frame/Close Button");
        }
        EXPECT_FALSE(Shown(c.window)) << c.name;
        EXPECT_TRUE(ringOn(c.opener)) << c.name;
        // Compared with the starting progress, since the repair cases begin with the recruit
        // already made and the recruit cases without one.
        EXPECT_EQ(Tutorial::CopRecruited(), c.progress.copRecruited) << c.name;
        EXPECT_FALSE(Tutorial::MinigunRepaired()) << c.name;
        // A second tap shows that the step was put back to its beginning and not merely redrawn on
        // the button.
        Tap(ring);
        EXPECT_TRUE(Shown(c.window)) << c.name << ": the walkthrough goes on";
    }
}

TEST_F(MenuWorld, AHighlightPlacesRingFingerAndTextUnderTheRing) {
    OpenLevel({.level = 3, .copRecruited = true, .minigunRepaired = true});
    auto& panel = Get<TutorialHighlightPanel>(kMenuHint);
    // A scale other than one, so that the ring's size and the text's distance are tested along
    // with the position.
    panel.HighlightRectItem({270, 500}, 1.5f);
    auto& ring = Get<engine::RectTransform>(std::string(kMenuHint) + "/Ring");
    auto& text = Get<engine::RectTransform>(std::string(kMenuHint) + "/Text Main");
    EXPECT_NEAR(ring.ScreenPosition().x, 270, 0.5f);
    EXPECT_NEAR(ring.ScreenPosition().y, 500, 0.5f);
    EXPECT_FLOAT_EQ(ring.GetTransform().LocalScale().y, 1.5f);
    EXPECT_NEAR(Get<engine::RectTransform>(std::string(kMenuHint) + "/Finger").ScreenPosition().y,
                500, 0.5f);
    // The text hangs from the ring's lower edge: with a ring 200 pixels high it would stand at 500
    // - 100 = 400.
    EXPECT_NEAR(text.ScreenPosition().y, 500 - ring.ScreenRect().Height() / 2, 0.5f);
}

// --- markers ---

TEST_F(MenuWorld, TheFirstLiveMarkerOfAnIdIsFound) {
    LoadSceneText(R"({"objects": [
      {"name": "First", "components": [{"type": "TutorialObject", "fields": {"_id": 3}}]},
      {"name": "Second", "components": [{"type": "TutorialObject", "fields": {"_id": 3}}]}]})");
    // Two live markers share the id 3, and the first one in the scene wins; an id nobody carries
    // gives null.
    EXPECT_EQ(TutorialObject::GetById(3), &Find("First"));
    EXPECT_EQ(TutorialObject::GetById(4), nullptr);
    engine::Destroy(Find("First"));
    // A frame for the destruction to take effect, after which the lookup must pass over the dead
    // marker.
    StepFrames(1);
    EXPECT_EQ(TutorialObject::GetById(3), &Find("Second"));
}

// --- the level-2 hints ---

class Level2Hints : public MenuWorld {
protected:
    // A raid with its screens, a camera, the leader at the origin and the markers given.
    void LoadRaid(const std::string& markers) {
        // Level 1 with the recruit already made: the level-2 hints are due, and no recruiting
        // walkthrough stands in the menu. Both are saved before the scene loads.
        KeySave::SetInt(KeySave::level, 1);
        Tutorial::SetCopRecruited(true);
        LoadSceneText(R"({"objects": [
          {"name": "Game", "components": [{"type": "Game"}]},
          {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
          {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "fields": {"_size": [60, 1, 60]}},
                          {"type": "NavMeshSource", "fields": {"_size": [60, 1, 60]}}]},
          {"name": "Collectors", "components": [{"type": "CollectorManager",
             "fields": {"_collectorPrefab": {"template": "Prefabs/Collector"}}}],
           "children": [{"template": "Prefabs/Collector", "name": "Leader"}]},
          {"name": "Camera", "tag": "MainCamera", "position": [0, 18, -12], "rotation": [55, 0, 0],
           "components": [{"type": "Camera"}]},
          {"template": "Prefabs/UI/Raid Screens"})" +
                      (markers.empty() ? "" : ",\n" + markers) + "]}");
        // Lets the menu finish opening before START is clicked.
        StepSeconds(kMenuOpenSeconds);
        Get<UIController>("Raid Screens").OnStart_BtnClick();
    }
    // Writes the JSON of one marker at ground height; at.y is ignored. Several markers must be
    // joined with a comma by the caller, while LoadRaid adds the comma before the first.
    static std::string Marker(int id, Vec3 at) {
        return R"({"name": "Marker )" + std::to_string(id) + R"(", "position": [)" +
               std::to_string(at.x) + ", 0, " + std::to_string(at.z) +
               R"(], "components": [{"type": "TutorialObject", "fields": {"_id": )" +
               std::to_string(id) + "}}]}";
    }
    TutorialHighlightPanel& Hint() { return Get<TutorialHighlightPanel>(kLevel2Hint); }
    std::string HintText() { return TextOf(std::string(kLevel2Hint) + "/Text Main/Text"); }

    // Some tests end with a hint still open, and so with time stopped. The scale is global and
    // would hold up the next test.
    void TearDown() override { engine::Time::SetTimeScale(1); }
};

TEST_F(Level2Hints, CarThenAmbulanceEachStopTimeUntilClosed) {
    // The leader stands at the origin, so both markers are 5 away: the car straight ahead, the
    // ambulance by 3 and 4 to the side and back.
    LoadRaid(Marker(0, {0, 0, 5}) + ",\n" + Marker(1, {3, 0, -4}));
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(kLevel2Hint)) << "not at once: after the first half-second wait";
    // 0.4 + 0.2 = 0.6 s, so the half-second wait ends between the two checks.
    StepSeconds(0.2f);
    ASSERT_TRUE(Shown(kLevel2Hint));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(HintText(), Tutorial::kCarText);
    StepSeconds(2);
    EXPECT_TRUE(Shown(kLevel2Hint)) << "stopped time does not end it";

    Tap(kLevel2Hint);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(Shown(kLevel2Hint));
    // Time runs again and the second hint has a half-second wait of its own.
    StepSeconds(0.6f);
    ASSERT_TRUE(Shown(kLevel2Hint));
    EXPECT_EQ(HintText(), Tutorial::kAmbulanceText);

    Hint().OutsideClick();
    StepSeconds(2);
    EXPECT_FALSE(Shown(kLevel2Hint));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // The stage counts the hints dealt with: 0 while the car is awaited, 1 for the ambulance, 2
    // when both are over.
    EXPECT_EQ(Tutorial::Instance()->Level2Stage(), 2);
    // Closing a hint hands aiming back only to a finger that is down, and here none was.
    EXPECT_FALSE(Joystick::Active()->Held()) << "no finger, no aim";
}

TEST_F(Level2Hints, AMarkedCarBlownUpBeforeTheColumnCameIsSkipped) {
    LoadRaid(R"({"template": "Prefabs/Car", "name": "Car", "position": [0, 0, 5]},
             )" +
             Marker(0, {0, 0, 5}) + ",\n" + Marker(1, {3, 0, -4}));
    // Destroyed before the first half-second wait is over, so the hint never has a chance to show.
    Find("Car").GetComponent<DestroyableCar>()->ExplosionHit(100, {0, 0, 0});
    StepSeconds(0.6f);
    EXPECT_EQ(Tutorial::Instance()->Level2Stage(), 1) << "the car's hint is skipped";
    // The skipped step uses up its own wait, and the ambulance's hint needs another one.
    StepSeconds(0.6f);
    ASSERT_TRUE(Shown(kLevel2Hint));
    EXPECT_EQ(HintText(), Tutorial::kAmbulanceText) << "straight on to the ambulance";
}

TEST_F(Level2Hints, TheHintFollowsTheCarItMarks) {
    // Car and marker start at the same place, which ties them together. The ambulance marker is 50
    // away, too far to bring up a hint of its own.
    LoadRaid(R"({"template": "Prefabs/Car", "name": "Car", "position": [0, 0, 5]},
             )" +
             Marker(0, {0, 0, 5}) + ",\n" + Marker(1, {0, 0, 50}));
    Find("Car").GetTransform().SetPosition({0, 0, 40});
    // More than two half-second waits, so the distance has been looked at more than once and the
    // step is still waiting, not skipped.
    StepSeconds(1.2f);
    EXPECT_FALSE(Shown(kLevel2Hint)) << "the car was pushed away from its marker";
    EXPECT_EQ(Tutorial::Instance()->Level2Stage(), 0);
    // Back within reach; since the watcher keeps looking, the hint opens within the next wait.
    Find("Car").GetTransform().SetPosition({0, 0, 3});
    StepSeconds(0.6f);
    EXPECT_TRUE(Shown(kLevel2Hint));
}

TEST_F(Level2Hints, AimingResumesOnlyWhileTheFingerStaysDown) {
    LoadRaid(Marker(0, {0, 0, 5}) + ",\n" + Marker(1, {0, 0, 50}));
    StepSeconds(0.6f);
    ASSERT_TRUE(Shown(kLevel2Hint));
    // The finger goes down while the hint is open and time is stopped, so the joystick has to be
    // told of it when the hint closes.
    engine::Input::SetPointer({270, 400}, true);
    StepFrames(1);
    Hint().Close();
    Joystick* aim = Joystick::Active();
    ASSERT_NE(aim, nullptr);
    EXPECT_TRUE(aim->Held());
    // The hold must last beyond the moment of closing, for as long as the pointer is down.
    StepFrames(5);
    EXPECT_TRUE(aim->Held());
    engine::Input::SetPointer({270, 400}, false);
    StepFrames(1);
    EXPECT_FALSE(aim->Held()) << "let go on the first frame the pointer is up";
}

TEST_F(Level2Hints, TheWatcherStopsWithTheRaidAndNeverPausesAResultScreen) {
    LoadRaid(Marker(0, {0, 0, 5}));
    // One frame to get the watcher going; the raid is then lost well before its half-second wait
    // ends.
    StepFrames(1);
    Game::Instance()->LoseGame();
    // Two seconds would be time enough for the hint to open, with the car only 5 away, if the
    // watcher were still running.
    StepSeconds(2);
    EXPECT_FALSE(Shown(kLevel2Hint));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(Level2Hints, AWatchedCollectorThatDiedIsReplacedByALivingOne) {
    // One living collector besides the leader, so that somebody can take over the watch.
    KeySave::SetInt(KeySave::aliveCollectors, 1);
    // The leader stands 11 from the car, the collector behind it 9.
    LoadRaid(Marker(0, {0, 0, -11}) + R"(,
        {"template": "Prefabs/Enemies/Enemy", "name": "Enemy", "position": [20, 0, 20],
         "overrides": {"": {"Enemy": {"_startMoveDistance": 0}}}})");
    StepSeconds(0.6f);
    EXPECT_FALSE(Shown(kLevel2Hint)) << "the leader, 11 away, is watched";
    auto* leader = Find("Collectors/Leader").GetComponent<Collector>();
    // The hit needs an enemy as its source, which is why one stands far off in the corner with its
    // movement distance set to 0. The damage of 1000 is meant to kill outright, and the next line
    // makes sure it did.
    leader->EnemyHit(*Find("Enemy").GetComponent<Enemy>(), 1000, false);
    ASSERT_EQ(leader->CurrentState(), Collector::State::death);
    StepSeconds(0.6f);
    // The other collector is 9 away, near enough for the hint, while the leader at 11 was not.
    EXPECT_TRUE(Shown(kLevel2Hint));
}

TEST_F(Level2Hints, AMissingCarMarkerIsOneErrorLineAndNoHint) {
    LoadRaid("");
    // Several times the half-second wait, so an error repeated on each look would show up as more
    // than one line.
    StepSeconds(2);
    // The display's parts miss the minigun this raid leaves out; the tutorial says one thing.
    std::vector<std::string> tutorialErrors;
    for (const std::string& line : errorLines) {
        if (line.find("Tutorial") != std::string::npos)
            tutorialErrors.push_back(line);
    }
    // On failure prints all the collected errors, not just the filtered ones, to show what else
    // the scene reported.
    ASSERT_EQ(tutorialErrors.size(), 1u) << ::testing::PrintToString(errorLines);
    EXPECT_EQ(tutorialErrors[0], "Tutorial finds no marker 0; step skipped");
    EXPECT_FALSE(Shown(kLevel2Hint));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
