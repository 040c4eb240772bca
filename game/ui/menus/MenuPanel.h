#pragma once
// MenuPanel: the raid's start menu with its two windows. Every frame it shows exactly the
// buttons whose rule holds now:
//   squad button    while a card of the squad window is open at the saved level
//   minigun button  once the tutorial's recruit has been hired, unless another tutorial step
//                   runs in this scene; and while the repair walkthrough points at it
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/menus/MinigunPanel.h"
#include "game/ui/menus/SquadPanel.h"

class MenuPanel : public engine::Behaviour {
    ENGINE_COMPONENT(MenuPanel)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_minigunButton", _minigunButton);
        v("_squadButton", _squadButton);
        v("_minigunPanel", _minigunPanel);
        v("_squadPanel", _squadPanel);
    }

    void UpdateButtons();
    // Closes the squad or minigun window if one is open; false when none was.
    bool CloseOpenWindow();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> _minigunButton;
    engine::Ref<engine::GameObject> _squadButton;
    engine::Ref<MinigunPanel> _minigunPanel;
    engine::Ref<SquadPanel> _squadPanel;
};
