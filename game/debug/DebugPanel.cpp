#include "game/debug/DebugPanel.h"

#include "engine/prefs/Prefs.h"
#include "game/core/Currency.h"
#include "game/core/LevelLoader.h"

namespace {
constexpr int kGrant = 1000;
}  // namespace

void DebugPanel::Awake() {
    if (engine::GameObject* menu = _menu.Get())
        menu->SetActive(false);
}

void DebugPanel::OnClearAllSaves_BtnClick() {
    engine::Prefs::DeleteAll();
    LevelLoader::LoadLevel();
}

void DebugPanel::OnGet1000Money_BtnClick() {
    Currency::SetMoney(Currency::Money() + kGrant);
}

void DebugPanel::OnGet1000Gears_BtnClick() {
    Currency::SetGears(Currency::Gears() + kGrant);
}

void DebugPanel::ShowMediationDebugger_BtnClick() {}
