#pragma once
// DebugPanel: buttons that wipe all saved progress or grant currency. The panel hides its menu
// when it is created; its open button (shown only when the game was started with --debug, see
// SetAvailable) shows and hides the menu. The handlers are bound to buttons in the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DebugPanel : public engine::Behaviour {
    ENGINE_COMPONENT(DebugPanel)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_menu", _menu);
        v("_openButton", _openButton);
    }

    // Whether the panels of the scenes to come show their open button; off unless the game was
    // started with --debug.
    static void SetAvailable(bool available) { _available = available; }
    static bool Available() { return _available; }

    // Deletes every saved value, then loads the level scene of the now empty progress.
    void OnClearAllSaves_BtnClick();
    void OnGet1000Money_BtnClick();
    void OnGet1000Gears_BtnClick();
    // Shows the menu, or hides it when shown.
    void OnMenu_BtnClick();

protected:
    void Awake() override;

private:
    static inline bool _available = false;

    // The object holding the panel's buttons.
    engine::Ref<engine::GameObject> _menu;
    engine::Ref<engine::GameObject> _openButton;
};
