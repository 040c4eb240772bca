/*
 * Shows and hides the window, relays a sale from one card to all subscribed ones, and tells
 * MenuPanel whether the squad button has anything to offer.
 */
#include "game/ui/menus/SquadPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ButtonHandlers.h"
#include "game/tutorial/Tutorial.h"
#include "game/ui/menus/MenuPanel.h"
#include "game/ui/menus/RecruiterSlot.h"

ENGINE_HANDLER(SquadPanel, OnOpen_BtnClick);
ENGINE_HANDLER(SquadPanel, OnClose_BtnClick);

void SquadPanel::Initialize(MenuPanel& menuPanel) {
    _menuPanel = &menuPanel;
}

void SquadPanel::OnOpen_BtnClick() {
    GetGameObject().SetActive(true);
}

void SquadPanel::OnClose_BtnClick() {
    GetGameObject().SetActive(false);
    if (Tutorial* tutorial = Tutorial::Instance())
        tutorial->MenuWindowClosed();
}

void SquadPanel::RecruiterBuy() {
    OnRecruiterBuy.Raise();
}

bool SquadPanel::HasOpenCard() const {
    // MenuPanel asks every frame, also while the window is hidden and its cards may not have
    // started, so each card is judged by the saved level and not by Unlocked().
    for (const RecruiterSlot* slot : GetComponentsInChildren<RecruiterSlot>(true)) {
        if (slot->IsOpenAtSavedLevel())
            return true;
    }
    return false;
}
