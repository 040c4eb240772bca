#pragma once
// WinPanel: the win screen. It shows the surviving collectors and what the raid earned; the
// claim button leads to the camp. The reward button (STOP) freezes the bonus arrow once, and the
// bonus under it multiplies the raid's money: the wallet gets the money the raid brought times
// the bonus less 1 more at once (saved with the frame), and the coin count climbs to the new
// sum beside "x N".
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/raid/AwardBar.h"

class WinPanel : public engine::Behaviour {
    ENGINE_COMPONENT(WinPanel)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_leftCivilText", _leftCivilText);
        v("_coinsText", _coinsText);
        v("_gearsText", _gearsText);
        v("_awardBar", _awardBar);
        v("_bonusText", _bonusText);
    }

    // The count-up of the coins after STOP, real seconds.
    static constexpr float kCountUpSeconds = 1;

    // The money multiplier a bonus rate of the bar gives: the rate rounded, at least 1.
    static int BonusMultiplier(float rate);

    // Loads the camp scene.
    void OnClaim_BtnClick();
    // First press only: stops the bonus arrow and credits its bonus.
    void OnClaimReward_BtnClick();

protected:
    // The screen's first frame comes after the win has raised the saved level.
    void Start() override;
    // Gears still flying in when the raid ended count on the screen as they land.
    void Update() override;

private:
    engine::Ref<engine::Text> _leftCivilText;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Text> _gearsText;
    engine::Ref<AwardBar> _awardBar;
    engine::Ref<engine::Text> _bonusText;
    bool _onRewardClicked = false;

    void ApplyBonus(int multiplier);
};
