/*
 * Runs the raid hints and the menu walkthroughs from saved progress. Start hooks the game's events
 * and, a frame later, may open a menu walkthrough; the raid's start drops that highlight and picks
 * the hint for the number of levels won. The level-2 hints alternate between a watching routine
 * and an overlay that stops time, with _level2Stage counting them. The menu steps pass through
 * HighlightMarker and TutorMenu_OnClose, where _currentHighlightId decides what follows.
 * Subscriptions to the overlays are made per showing and removed on close.
 */
#include "game/tutorial/Tutorial.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/IDamageableExplosion.h"
#include "game/core/KeySave.h"
#include "game/helicopter/Joystick.h"
#include "game/tutorial/TutorialObject.h"

namespace {

// A stored 1 reads as set; any other number reads as unset.
bool Flag(const char* key) {
    return KeySave::GetInt(key) == 1;
}

void SetFlag(const char* key, bool value) {
    KeySave::SetInt(key, value ? 1 : 0);
}

// A marker further than this from every vehicle marks the ground, not a vehicle.
constexpr float kMarkerReach = 1.5f;

// The vehicle a marker stands on: the nearest thing within reach that blasts hurt (a car's wreck
// component, which goes when the car blows up), or null.
engine::Component* VehicleAt(engine::Vec3 point) {
    engine::Component* nearest = nullptr;
    // Starting at the reach limit makes one comparison do both jobs. With things at 1.2 and 0.8,
    // best goes 1.5, 1.2, 0.8 and the second one wins; one exactly 1.5 away still counts.
    float best = kMarkerReach;
    for (IDamageableExplosion* thing :
         engine::SceneManager::FindObjectsOfType<IDamageableExplosion>()) {
        // The interface is not itself a Component, so a cross-cast finds the component side;
        // things without one have no transform to measure and are skipped.
        auto* component = dynamic_cast<engine::Component*>(thing);
        if (!component)
            continue;
        const float distance = engine::math::Distance(component->GetTransform().Position(), point);
        if (distance <= best) {
            best = distance;
            nearest = component;
        }
    }
    return nearest;
}

void MissingMarker(int id) {
    engine::Log::Error("Tutorial finds no marker " + std::to_string(id) + "; step skipped");
}

}  // namespace

bool Tutorial::MinigunRepaired() {
    return Flag(kMinigunRepairedKey);
}

void Tutorial::SetMinigunRepaired(bool value) {
    SetFlag(kMinigunRepairedKey, value);
}

bool Tutorial::CopRecruited() {
    return Flag(kCopRecruitedKey);
}

void Tutorial::SetCopRecruited(bool value) {
    SetFlag(kCopRecruitedKey, value);
}

bool Tutorial::CanShowMinigunRepairButton() {
    return CopRecruited() && !_shownTurorialOnThisLevel;
}

void Tutorial::Awake() {
    // The flag is static and outlives the scene's Tutorial, so each new one has to clear it.
    _shownTurorialOnThisLevel = false;
}

void Tutorial::Start() {
    if (Game* game = Game::Instance()) {
        game->OnStartGame.Subscribe(this, &Tutorial::Game_OnStartGame);
        game->OnEndGame.Subscribe(this, &Tutorial::Game_OnEndGame);
    }
    StartRoutine(StartMenuWalkthrough());
}

void Tutorial::OnDestroy() {
    // The event is static too. If the aiming surface was not touched during the figure-eight hint,
    // the subscription is still there and would outlive this object.
    Joystick::OnJoystickDown.Unsubscribe(this, &Tutorial::Joystick_OnJoystickDown);
}

// One frame later, so that the menu has shown the buttons the walkthrough points at.
engine::Routine Tutorial::StartMenuWalkthrough() {
    co_await engine::NextFrame{};
    const Game* game = Game::Instance();
    // The raid may have begun during the waited frame, and a menu highlight must not appear over
    // it.
    if (game && game->GameState() != Game::State::menu)
        co_return;
    const int wonLevels = KeySave::GetInt(KeySave::level);
    // Recruiting goes first: with one level won and the recruit flag unset, a worn minigun does
    // not start the repair walkthrough.
    if (wonLevels >= 1 && !CopRecruited())
        ActivateRecruit1();
    else if (CopRecruited() && !MinigunRepaired() && KeySave::GetInt(KeySave::minigunWear) > 0)
        ActivateRepair1();
}

void Tutorial::Game_OnStartGame() {
    // Comes before the raid hints, so that a menu highlight left open cannot press its button
    // during the raid.
    DropMenuHighlight();
    const int wonLevels = KeySave::GetInt(KeySave::level);
    if (wonLevels == 0)
        ActivateEight();
    else if (wonLevels == 1)
        ActivateLevel2();
}

// The result screens show without hints over them.
void Tutorial::Game_OnEndGame() {
    if (engine::GameObject* eight = _eight.Get())
        eight->SetActive(false);
}

// --- figure-eight hint ---

void Tutorial::ActivateEight() {
    _shownTurorialOnThisLevel = true;
    engine::GameObject* eight = _eight.Get();
    if (!eight) {
        engine::Log::Error("Tutorial '" + Name() + "' has no figure-eight hint; step skipped");
        return;
    }
    eight->SetActive(true);
    Joystick::OnJoystickDown.Subscribe(this, &Tutorial::Joystick_OnJoystickDown);
}

void Tutorial::Joystick_OnJoystickDown() {
    // One touch is enough; unsubscribing first keeps later touches from scheduling further fades.
    Joystick::OnJoystickDown.Unsubscribe(this, &Tutorial::Joystick_OnJoystickDown);
    // The callback holds a copy of the reference instead of this, so it does not depend on the
    // Tutorial still existing when it runs. The hint is looked up again then and may be gone. With
    // a 0.5 s delay and a 0.5 s fade, it is invisible about 1 s after the touch.
    engine::Tweens::DelayedCall(
        kEightFadeDelay,
        [eight = _eight] {
            engine::GameObject* hint = eight.Get();
            engine::CanvasGroup* group = hint ? hint->GetComponent<engine::CanvasGroup>() : nullptr;
            if (group)
                engine::UiTweens::Fade(*group, 0, kEightFadeSeconds).SetRealTime(true);
        },
        true);
}

// --- level-2 hints ---

void Tutorial::ActivateLevel2() {
    _shownTurorialOnThisLevel = true;
    // The stage number doubles as the marker id: stage 0 looks up the car, stage 1 the ambulance.
    const engine::GameObject* marker = TutorialObject::GetById(_level2Stage);
    if (!marker) {
        MissingMarker(_level2Stage);
        return;
    }
    _level2Collector = engine::SceneManager::FindObjectOfType<Collector>();
    const engine::Vec3 markerPosition = marker->GetTransform().Position();
    StartRoutine(WatchLevel2(VehicleAt(markerPosition), markerPosition));
}

// Moves past a vehicle that is gone. From stage 0 the counter becomes 1 and the ambulance watch
// starts; from stage 1 it becomes 2 and the hints are over.
void Tutorial::SkipLevel2Stage() {
    if (_level2Stage++ == 0)
        ActivateLevel2();
}

Collector* Tutorial::Level2Collector() {
    Collector* own = _level2Collector.Get();
    // A dead collector's reference may still resolve, so its state is checked as well.
    if (own && own->CurrentState() != Collector::State::death)
        return own;
    if (const GameBalance* balance = GameBalance::Instance()) {
        const auto alive = balance->AliveCivilians();
        if (!alive.empty())
            return alive.front();
    }
    return nullptr;
}

engine::Routine Tutorial::WatchLevel2(engine::Ref<engine::Component> vehicle,
                                      engine::Vec3 markerPosition) {
    // Remembered before the loop, because later an empty reference has to mean a destroyed vehicle
    // and not a marker that stood on the ground from the start.
    const bool onVehicle = vehicle.Get() != nullptr;
    while (true) {
        co_await engine::WaitSeconds{kWatchSeconds};
        const Game* game = Game::Instance();
        if (!game || game->GameState() == Game::State::end)
            co_return;
        if (onVehicle) {
            const engine::Component* car = vehicle.Get();
            // Shot before the column came near: there is nothing left to point at.
            if (!car) {
                SkipLevel2Stage();
                co_return;
            }
            // Measured afresh on each pass, so the overlay also lands where the vehicle is now.
            markerPosition = car->GetTransform().Position();
        }
        // The choice is stored, so the next pass keeps measuring from the same collector while it
        // lives.
        _level2Collector = Level2Collector();
        const Collector* collector = _level2Collector.Get();
        if (!collector)
            co_return;
        const float distance =
            engine::math::Distance(collector->GetTransform().Position(), markerPosition);
        // The limit itself does not count: 9.9 stops the raid, 10 waits for the next check.
        if (distance < kHintDistance) {
            ActivateLevel2_1(markerPosition);
            co_return;
        }
    }
}

void Tutorial::ActivateLevel2_1(engine::Vec3 carPosition) {
    TutorialHighlightPanel* panel = _tutorLvl2.Get();
    if (!panel) {
        engine::Log::Error("Tutorial '" + Name() + "' has no level-2 overlay; step skipped");
        return;
    }
    // Stopped after the overlay check, since closing the overlay is what sets time running again;
    // without an overlay the raid would stay frozen.
    engine::Time::SetTimeScale(0);
    panel->HighlightWorldItem(carPosition + engine::math::kUp,
                              _level2Stage == 0 ? kCarText : kAmbulanceText, 1);
    panel->OnClose.Subscribe(this, &Tutorial::TutorLvl2_OnClose);
}

void Tutorial::TutorLvl2_OnClose() {
    // Unsubscribed here because the second hint uses the same overlay and subscribes again; a
    // leftover subscription would advance the stage twice.
    if (TutorialHighlightPanel* panel = _tutorLvl2.Get())
        panel->OnClose.Unsubscribe(this, &Tutorial::TutorLvl2_OnClose);
    engine::Time::SetTimeScale(1);
    ResumeAim();
    // The old value decides: closing the car hint (0 to 1) starts the ambulance watch, closing the
    // ambulance hint (1 to 2) starts nothing.
    const int stage = _level2Stage++;
    if (stage == 0)
        ActivateLevel2();
}

void Tutorial::ResumeAim() {
    Joystick* joystick = Joystick::Active();
    if (!joystick) {
        engine::Log::Error("Tutorial finds no aiming surface to resume");
        return;
    }
    // A finger already lifted would leave the surface pressed for no reason. The press made below
    // is paired with the release in ReleaseAimOnPointerUp.
    if (!engine::Input::PointerDown())
        return;
    joystick->OnPointerDown({});
    StartRoutine(ReleaseAimOnPointerUp());
}

engine::Routine Tutorial::ReleaseAimOnPointerUp() {
    // Holds on to the surface found at the start, so the release does not go to another that
    // becomes active meanwhile. If it is destroyed while the pointer is down, there is nothing to
    // release.
    engine::Ref<Joystick> held = Joystick::Active();
    while (engine::Input::PointerDown())
        co_await engine::NextFrame{};
    if (Joystick* joystick = held.Get())
        joystick->OnPointerUp({});
}

// --- menu walkthroughs ---

void Tutorial::ActivateRepair1() {
    _shownTurorialOnThisLevel = true;
    HighlightMarker(kMinigunButtonMarker);
}

void Tutorial::ActivateRepair2() {
    HighlightMarker(kRepairButtonMarker);
}

void Tutorial::ActivateRecruit1() {
    _shownTurorialOnThisLevel = true;
    HighlightMarker(kSquadButtonMarker);
}

void Tutorial::ActivateRecruit2() {
    HighlightMarker(kBuyButtonMarker);
}

// Steps back from a button inside the window to the one that opens it: 6 returns to 5, 11 to 10.
// With the overlay down it does nothing, which also covers a window closed by the press in
// TutorMenu_OnClose, as the panel hides itself before raising OnClose.
void Tutorial::MenuWindowClosed() {
    const TutorialHighlightPanel* panel = _tutorMenu.Get();
    if (!panel || !panel->GetGameObject().ActiveSelf())
        return;
    if (_currentHighlightId == kRepairButtonMarker)
        HighlightMarker(kMinigunButtonMarker);
    else if (_currentHighlightId == kBuyButtonMarker)
        HighlightMarker(kSquadButtonMarker);
}

bool Tutorial::RepairWalkthroughRunning() const {
    const TutorialHighlightPanel* panel = _tutorMenu.Get();
    return panel && panel->GetGameObject().ActiveSelf() &&
           (_currentHighlightId == kMinigunButtonMarker ||
            _currentHighlightId == kRepairButtonMarker);
}

// Marker and overlay are both checked before anything changes, so a failed call leaves the current
// highlight and its id as they were.
void Tutorial::HighlightMarker(int id) {
    const engine::GameObject* marker = TutorialObject::GetById(id);
    const engine::RectTransform* rect =
        marker ? marker->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        MissingMarker(id);
        return;
    }
    TutorialHighlightPanel* panel = _tutorMenu.Get();
    if (!panel) {
        engine::Log::Error("Tutorial '" + Name() + "' has no menu overlay; step skipped");
        return;
    }
    _currentHighlightId = id;
    // The overlay may still be up with this handler attached, as when MenuWindowClosed points
    // back. Removing it first keeps one close from pressing the button twice.
    panel->OnClose.Unsubscribe(this, &Tutorial::TutorMenu_OnClose);
    panel->HighlightRectItem(rect->ScreenPosition(), 1);
    panel->OnClose.Subscribe(this, &Tutorial::TutorMenu_OnClose);
}

void Tutorial::TutorMenu_OnClose() {
    // Removed before the switch, because the next step subscribes again through HighlightMarker.
    if (TutorialHighlightPanel* panel = _tutorMenu.Get())
        panel->OnClose.Unsubscribe(this, &Tutorial::TutorMenu_OnClose);
    const engine::GameObject* marker = TutorialObject::GetById(_currentHighlightId);
    engine::Button* button = marker ? marker->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("Tutorial finds no button on marker " +
                           std::to_string(_currentHighlightId) + "; step skipped");
        return;
    }
    // Pressed before the next step is highlighted, since the second button of each walkthrough
    // lies inside the window that the first one opens.
    button->Click();
    switch (_currentHighlightId) {
        case kMinigunButtonMarker:
            ActivateRepair2();
            break;
        case kRepairButtonMarker:
            // Saved at the last step, so a walkthrough left halfway can start again on a later
            // menu. The recruit flag works the same way.
            SetMinigunRepaired(true);
            break;
        case kSquadButtonMarker:
            ActivateRecruit2();
            break;
        case kBuyButtonMarker:
            SetCopRecruited(true);
            break;
        default:
            break;
    }
}

void Tutorial::DropMenuHighlight() {
    TutorialHighlightPanel* panel = _tutorMenu.Get();
    if (!panel)
        return;
    // Hiding the object directly does not raise OnClose, so no button is pressed; the handler is
    // removed so that a later close cannot reach it either.
    panel->OnClose.Unsubscribe(this, &Tutorial::TutorMenu_OnClose);
    panel->GetGameObject().SetActive(false);
}
