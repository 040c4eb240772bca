#pragma once
// SquadPanel: the start menu's squad window, one card (RecruiterSlot) per recruitable defender.
// Its open and close buttons show and hide it; a card that sells a recruit tells the others
// through OnRecruiterBuy.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class MenuPanel;

class SquadPanel : public engine::Behaviour {
    ENGINE_COMPONENT(SquadPanel)
public:
    void Initialize(MenuPanel& menuPanel);

    void OnOpen_BtnClick();
    void OnClose_BtnClick();
    // Raises OnRecruiterBuy.
    void RecruiterBuy();
    // Whether a card of the window is open at the saved level.
    bool HasOpenCard() const;

    engine::Event<> OnRecruiterBuy;

private:
    engine::Ref<MenuPanel> _menuPanel;
};
