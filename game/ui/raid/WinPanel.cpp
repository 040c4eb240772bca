/*
 * Fills the win screen's labels in Start from the saved level, the living civilians and the raid's
 * earnings, then answers its two buttons. One loads the camp, the other stops the award bar.
 */
#include "game/ui/raid/WinPanel.h"

#include <string>

#include "engine/ui/ButtonHandlers.h"
#include "game/civilians/Collector.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/KeySave.h"
#include "game/core/LevelLoader.h"

ENGINE_HANDLER(WinPanel, OnClaim_BtnClick);
ENGINE_HANDLER(WinPanel, OnClaimReward_BtnClick);

namespace {

// A label not set in the scene is skipped, so the others still get their text.
void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get())
        t->SetText(std::move(text));
}

// Without a GameBalance the screen shows "x 0".
size_t SurvivingCollectors() {
    GameBalance* balance = GameBalance::Instance();
    return balance ? balance->AliveCivilians().size() : 0;
}

}  // namespace

void WinPanel::Start() {
    SetText(_levelText,
            "Level " + std::to_string(KeySave::GetInt(KeySave::level)) + "\nCompleted!");
    SetText(_leftCivilText, "x " + std::to_string(SurvivingCollectors()));
    Game* game = Game::Instance();
    SetText(_coinsText, std::to_string(game ? game->LevelMoney() : 0));
    SetText(_gearsText, std::to_string(game ? game->LevelGears() : 0));
}

void WinPanel::OnClaim_BtnClick() {
    // No interstitial is ever shown between raids; the check stays a no-op.
    if (Game* game = Game::Instance())
        static_cast<void>(game->CanShowInterstitial());
    LevelLoader::LoadCampLevel();
}

void WinPanel::OnClaimReward_BtnClick() {
    if (_onRewardClicked)
        return;
    // Nothing here clears the flag, so later presses return before they reach the bar.
    _onRewardClicked = true;
    if (AwardBar* bar = _awardBar.Get())
        bar->StopMove();
}
