#pragma once
// DebugPanel: buttons that wipe all saved progress or grant currency. The panel hides its menu
// when it is created; a button wired in the scene opens it. The handlers are bound to buttons in
// the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DebugPanel : public engine::Behaviour {
    ENGINE_COMPONENT(DebugPanel)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_menu", _menu);
    }

    // Deletes every saved value, then loads the level scene of the now empty progress.
    void OnClearAllSaves_BtnClick();
    void OnGet1000Money_BtnClick();
    void OnGet1000Gears_BtnClick();
    // Does nothing: the build carries no advert mediation to debug.
    void ShowMediationDebugger_BtnClick();

protected:
    void Awake() override;

private:
    // The object holding the panel's buttons.
    engine::Ref<engine::GameObject> _menu;
};
