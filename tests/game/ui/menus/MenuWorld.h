/*
 * Writes a chosen progress to the saves, loads a level on top of it and waits until the menu
 * accepts taps. Tests then act through pointer presses on named controls and read labels, colours
 * and visibility back by scene path. The saves have to be written before the level loads, so
 * OpenLevel comes first in a test.
 */
#pragma once
// A shipped level opened at its start menu, with the saved progress a test sets first, and taps
// on its screen controls through the event system.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/KeySave.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/civilians/RaidWorld.h"

class MenuWorld : public RaidWorld {
public:
    // The defaults describe a fresh player, so a test names just the values it cares about, as in
    // {.level = 1, .money = 5, .gears = 7}.
    struct Progress {
        int level = 0;
        bool copRecruited = false;
        bool minigunRepaired = false;
        int wear = 0;
        int money = 0;
        int gears = 0;
    };

protected:
    static constexpr const char* kMenu = "Raid Screens/Menu Panel";
    static constexpr const char* kMinigunWindow = "Raid Screens/Menu Panel/Minigun Window";
    static constexpr const char* kSquadWindow = "Raid Screens/Menu Panel/Squad Window";
    static constexpr const char* kCard = "Raid Screens/Menu Panel/Squad Window/Frame/Rifleman Card";
    static constexpr const char* kMenuHint = "Raid Screens/Tutorial/Menu Hint";
    static constexpr const char* kLevel2Hint = "Raid Screens/Tutorial/Level 2 Hint";
    // The opening animation of the menu takes no taps.
    static constexpr float kMenuOpenSeconds = 0.35f;

    // Each field is written, defaults included, so nothing set here carries over from an earlier
    // call. The final wait outlasts the opening animation; a tap sent sooner would be lost.
    void OpenLevel(const Progress& p, const std::string& scene = "level_01") {
        KeySave::SetInt(KeySave::level, p.level);
        Tutorial::SetCopRecruited(p.copRecruited);
        Tutorial::SetMinigunRepaired(p.minigunRepaired);
        KeySave::SetInt(KeySave::minigunWear, p.wear);
        KeySave::SetInt(KeySave::money, p.money);
        KeySave::SetInt(KeySave::gears, p.gears);
        LoadLevel(scene);
        StepSeconds(kMenuOpenSeconds);
    }

    // Looks at the whole parent chain: a control that is itself active still counts as hidden
    // under an inactive window.
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    std::string TextOf(const std::string& path) {
        return Find(path).GetComponent<engine::Text>()->GetText();
    }
    engine::Color ColorOf(const std::string& path) {
        return Find(path).GetComponent<engine::UIImage>()->GetColor();
    }
    // The component is dereferenced unchecked, so the object at the path must carry a T.
    template <class T>
    T& Get(const std::string& path) {
        return *Find(path).GetComponent<T>();
    }

    // Press and release fall in separate frames, so the event system sees the pointer down in one
    // and up in the next. A tap therefore costs two frames of game time.
    void TapAt(engine::Vec2 point) {
        engine::Input::SetPointer(point, true);
        StepFrames(1);
        engine::Input::SetPointer(point, false);
        StepFrames(1);
    }
    // A tap in the middle of the control.
    void Tap(const std::string& path) {
        TapAt(Find(path).GetComponent<engine::RectTransform>()->ScreenRect().Center());
    }
};
