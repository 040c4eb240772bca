/*
 * Sets up the two windows once, then works out both buttons afresh every frame from the tutorial
 * and the squad cards, so no other code has to report a change.
 */
#include "game/ui/menus/MenuPanel.h"

#include "game/tutorial/Tutorial.h"

void MenuPanel::Start() {
    if (MinigunPanel* panel = _minigunPanel.Get())
        panel->Initialize(*this);
    if (SquadPanel* panel = _squadPanel.Get())
        panel->Initialize(*this);
    UpdateButtons();
}

void MenuPanel::Update() {
    UpdateButtons();
}

void MenuPanel::UpdateButtons() {
    if (engine::GameObject* button = _minigunButton.Get()) {
        // The first rule is static and holds even without a Tutorial instance; only the
        // walkthrough needs one.
        const Tutorial* tutorial = Tutorial::Instance();
        button->SetActive(Tutorial::CanShowMinigunRepairButton() ||
                          (tutorial && tutorial->RepairWalkthroughRunning()));
    }
    if (engine::GameObject* button = _squadButton.Get()) {
        const SquadPanel* panel = _squadPanel.Get();
        button->SetActive(panel && panel->HasOpenCard());
    }
}

bool MenuPanel::CloseOpenWindow() {
    bool closed = false;
    // Closing goes through the window's own handler, so the tutorial hears of it as it does after
    // a click.
    if (MinigunPanel* panel = _minigunPanel.Get(); panel && panel->GetGameObject().ActiveSelf()) {
        panel->OnClose_BtnClick();
        closed = true;
    }
    if (SquadPanel* panel = _squadPanel.Get(); panel && panel->GetGameObject().ActiveSelf()) {
        panel->OnClose_BtnClick();
        closed = true;
    }
    return closed;
}
