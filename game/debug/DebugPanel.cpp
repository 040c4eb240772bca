/*
 * Carries out the clicks on the debugging buttons: grants go through Currency, the wipe goes
 * through Prefs, and the menu object is switched on and off.
 */
#include "game/debug/DebugPanel.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/ButtonHandlers.h"
#include "game/core/Currency.h"
#include "game/core/LevelLoader.h"
#include "game/core/SaturatingInt.h"

ENGINE_HANDLER(DebugPanel, OnClearAllSaves_BtnClick);
ENGINE_HANDLER(DebugPanel, OnGet1000Money_BtnClick);
ENGINE_HANDLER(DebugPanel, OnGet1000Gears_BtnClick);
ENGINE_HANDLER(DebugPanel, ShowMediationDebugger_BtnClick);
ENGINE_HANDLER(DebugPanel, OnMenu_BtnClick);

namespace {
constexpr int kGrant = 1000;
}  // namespace

void DebugPanel::Awake() {
    if (engine::GameObject* menu = _menu.Get())
        menu->SetActive(false);
    // Read once here, so a later SetAvailable leaves this button as it is.
    if (engine::GameObject* button = _openButton.Get())
        button->SetActive(_available);
}

void DebugPanel::OnMenu_BtnClick() {
    if (engine::GameObject* menu = _menu.Get())
        menu->SetActive(!menu->ActiveSelf());
}

void DebugPanel::OnClearAllSaves_BtnClick() {
    // Has to come before LoadLevel, which reads the saved level and would otherwise load the scene
    // of the old progress.
    engine::Prefs::DeleteAll();
    LevelLoader::LoadLevel();
}

void DebugPanel::OnGet1000Money_BtnClick() {
    Currency::SetMoney(SaturatingAdd(Currency::Money(), kGrant));
}

void DebugPanel::OnGet1000Gears_BtnClick() {
    Currency::SetGears(SaturatingAdd(Currency::Gears(), kGrant));
}

void DebugPanel::ShowMediationDebugger_BtnClick() {}
