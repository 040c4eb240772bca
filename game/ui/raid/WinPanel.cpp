#include "game/ui/raid/WinPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/routine/Tweens.h"
#include "engine/ui/ButtonHandlers.h"
#include "game/civilians/Collector.h"
#include "game/core/Currency.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/LevelLoader.h"

ENGINE_HANDLER(WinPanel, OnClaim_BtnClick);
ENGINE_HANDLER(WinPanel, OnClaimReward_BtnClick);

namespace {

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get())
        t->SetText(std::move(text));
}

size_t SurvivingCollectors() {
    GameBalance* balance = GameBalance::Instance();
    return balance ? balance->AliveCivilians().size() : 0;
}

}  // namespace

void WinPanel::Start() {
    if (engine::Text* bonus = _bonusText.Get())
        bonus->GetGameObject().SetActive(false);
    SetText(_leftCivilText, "x " + std::to_string(SurvivingCollectors()));
    Game* game = Game::Instance();
    SetText(_coinsText, std::to_string(game ? game->LevelMoney() : 0));
    SetText(_gearsText, std::to_string(game ? game->LevelGears() : 0));
}

void WinPanel::Update() {
    const Game* game = Game::Instance();
    const std::string gears = std::to_string(game ? game->LevelGears() : 0);
    if (engine::Text* text = _gearsText.Get(); text && text->GetText() != gears)
        text->SetText(gears);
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
    _onRewardClicked = true;
    AwardBar* bar = _awardBar.Get();
    if (!bar)
        return;
    bar->StopMove();
    ApplyBonus(BonusMultiplier(bar->BonusRate()));
}

int WinPanel::BonusMultiplier(float rate) {
    return std::max(1, static_cast<int>(std::lround(rate)));
}

void WinPanel::ApplyBonus(int multiplier) {
    const Game* game = Game::Instance();
    const int money = game ? game->LevelMoney() : 0;
    Currency::SetMoney(Currency::Money() + money * (multiplier - 1));
    if (engine::Text* bonus = _bonusText.Get()) {
        bonus->SetText("x " + std::to_string(multiplier));
        bonus->GetGameObject().SetActive(true);
    }
    engine::Tweens::Float(
        this, static_cast<float>(money), static_cast<float>(money * multiplier), kCountUpSeconds,
        [coins = _coinsText](float value) { SetText(coins, std::to_string(std::lround(value))); })
        .SetRealTime(true)
        .SetEase(engine::Ease::Linear);
}
