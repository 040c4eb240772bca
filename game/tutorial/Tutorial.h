#pragma once
// Tutorial: the teaching steps of a raid scene, and the rule of when each starts.
//
//   figure-eight hint    at the raid's start while no level has been won (the first raid);
//                        it fades 0.5 s (real time) after the first touch of the aiming surface
//   level-2 hints        at the raid's start while one level has been won (the second raid):
//                        when a living collector comes within 10 of the car (marker 0) time
//                        stops and the overlay points at it until tapped; then the same for the
//                        ambulance (marker 1)
//   recruit walkthrough  on the start menu once a level has been won, until the saved flag
//                        "tutorialCopRecruited" is set: the squad button (10), then the buy
//                        button of the free recruit (11)
//   repair walkthrough   on a start menu of a later scene, once the recruit is done, while the
//                        saved flag "tutorialMinigunRepair" is unset and the minigun is worn:
//                        the minigun button (5), then its repair button (6)
//
// Closing a menu highlight presses the highlighted button for the player. A missing marker,
// button, overlay or aiming surface is reported with one error line and its step is skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/civilians/Collector.h"
#include "game/core/Singleton.h"
#include "game/tutorial/TutorialHighlightPanel.h"

class Tutorial : public Singleton<Tutorial> {
    ENGINE_COMPONENT(Tutorial)
public:
    static constexpr const char* kMinigunRepairedKey = "tutorialMinigunRepair";
    static constexpr const char* kCopRecruitedKey = "tutorialCopRecruited";
    static constexpr const char* kCarText = "Destroy the car and collect its parts";
    static constexpr const char* kAmbulanceText = "Destroy the ambulance and collect the med kit";

    // Marker ids.
    static constexpr int kCarMarker = 0;
    static constexpr int kAmbulanceMarker = 1;
    static constexpr int kMinigunButtonMarker = 5;
    static constexpr int kRepairButtonMarker = 6;
    static constexpr int kSquadButtonMarker = 10;
    static constexpr int kBuyButtonMarker = 11;

    // A collector nearer than this to the marked car stops the raid for its hint.
    static constexpr float kHintDistance = 10;
    static constexpr float kWatchSeconds = 0.5f;
    static constexpr float kEightFadeDelay = 0.5f;
    static constexpr float kEightFadeSeconds = 0.5f;

    void Fields(engine::FieldVisitor& v) override {
        Singleton::Fields(v);
        v("_eight", _eight);
        v("_tutorLvl2", _tutorLvl2);
        v("_tutorMenu", _tutorMenu);
    }

    static bool MinigunRepaired();
    static void SetMinigunRepaired(bool value);
    static bool CopRecruited();
    static void SetCopRecruited(bool value);
    // The recruit is done and no tutorial step has started in this scene.
    static bool CanShowMinigunRepairButton();

    void ActivateEight();
    void ActivateLevel2();
    void ActivateRepair1();
    void ActivateRepair2();
    void ActivateRecruit1();
    void ActivateRecruit2();
    // A menu window closed: a walkthrough pointing inside it points again at its button.
    void MenuWindowClosed();

    // The repair walkthrough's highlight is up.
    bool RepairWalkthroughRunning() const;
    int Level2Stage() const { return _level2Stage; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline bool _shownTurorialOnThisLevel = false;

    engine::Ref<engine::GameObject> _eight;
    engine::Ref<TutorialHighlightPanel> _tutorLvl2;
    engine::Ref<TutorialHighlightPanel> _tutorMenu;

    int _level2Stage = 0;
    int _currentHighlightId = -1;
    engine::Ref<Collector> _level2Collector;

    void Game_OnStartGame();
    void Game_OnEndGame();
    engine::Routine StartMenuWalkthrough();
    void Joystick_OnJoystickDown();

    // Waits for a collector to come near the marked vehicle, following it as it is pushed
    // about; a vehicle blown up before that (its wreck component gone) is skipped. A marker on
    // no vehicle stays put.
    engine::Routine WatchLevel2(engine::Ref<engine::Component> vehicle,
                                engine::Vec3 markerPosition);
    void SkipLevel2Stage();
    // The collector the watcher measures from: its own while it lives, else the first living.
    Collector* Level2Collector();
    void ActivateLevel2_1(engine::Vec3 carPosition);
    void TutorLvl2_OnClose();
    // The aiming surface is held again only while the pointer is down, and let go on the first
    // frame it is up.
    void ResumeAim();
    engine::Routine ReleaseAimOnPointerUp();

    void HighlightMarker(int id);
    void TutorMenu_OnClose();
    // Without a menu highlight up, nothing.
    void DropMenuHighlight();
};
