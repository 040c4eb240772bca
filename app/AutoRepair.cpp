#include "app/AutoRepair.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/Currency.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"
#include "game/tutorial/Tutorial.h"
#include "game/ui/menus/MinigunPanel.h"

namespace {

engine::Button* ButtonCalling(std::string_view method) {
    for (engine::Button* button : engine::SceneManager::FindObjectsOfType<engine::Button>()) {
        for (const engine::ButtonBinding& binding : button->Bindings()) {
            if (binding.method == method)
                return button;
        }
    }
    return nullptr;
}

bool RepairPays(int wear) {
    return wear >= MinigunPanel::kRepairWear && Currency::Gears() >= MinigunPanel::kRepairPrice;
}

}  // namespace

bool AutoRepair::Update(AutoFinger& finger, float frameSeconds, AutoTapper& tapper) {
    const Game* game = Game::Instance();
    if (!game || game->GameState() != Game::State::menu || !Tutorial::MinigunRepaired())
        return false;
    const MinigunPanel* panel = engine::SceneManager::FindObjectOfType<MinigunPanel>(true);
    if (!panel)
        return false;
    const bool open = panel->GetGameObject().ActiveInHierarchy();
    const int wear =
        open ? panel->MinigunWear()
             : std::clamp(KeySave::GetInt(KeySave::minigunWear), 0, MinigunPanel::kMaxWear);
    if (!RepairPays(wear))
        return false;
    engine::Button* button =
        ButtonCalling(open ? "MinigunPanel::OnRepair_BtnClick" : "MinigunPanel::OnOpen_BtnClick");
    return button && AutoTapper::CanTap(*button) && tapper.Tap(finger, frameSeconds, *button);
}
