/*
 * Shows the number of the lost level and starts the next load, with the saved level count as the
 * only progress it reads or writes.
 */
#include "game/ui/raid/LosePanel.h"

#include <string>

#include "engine/ui/ButtonHandlers.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"
#include "game/core/LevelLoader.h"
#include "game/core/SaturatingInt.h"

ENGINE_HANDLER(LosePanel, OnLose_BtnClick);
ENGINE_HANDLER(LosePanel, OnSkip_BtnClick);

void LosePanel::Start() {
    // The saved count starts at 0, so a saved 4 reads "Level 5".
    if (engine::Text* text = _levelText.Get())
        text->SetText("Level " + std::to_string(SaturatingAdd(KeySave::GetInt(KeySave::level), 1)));
}

void LosePanel::OnLose_BtnClick() {
    // No interstitial is ever shown between raids; the check stays a no-op.
    if (Game* game = Game::Instance())
        static_cast<void>(game->CanShowInterstitial());
    LevelLoader::LoadCurrentLevel();
}

void LosePanel::OnSkip_BtnClick() {}

void LosePanel::OnAdsShown() {
    // Raised before the load, so the saved count is already the new one when LoadLevel runs.
    KeySave::AddInt(KeySave::level, 1);
    LevelLoader::LoadLevel();
}
