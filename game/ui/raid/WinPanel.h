#pragma once
// WinPanel: the win screen. It shows the level just won, the surviving collectors and what the
// raid earned; the claim button leads to the camp, the reward button freezes the bonus arrow.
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
        v("_levelText", _levelText);
        v("_leftCivilText", _leftCivilText);
        v("_coinsText", _coinsText);
        v("_gearsText", _gearsText);
        v("_awardBar", _awardBar);
    }

    // Loads the camp scene.
    void OnClaim_BtnClick();
    // First press only: stops the bonus arrow. No bonus is credited.
    void OnClaimReward_BtnClick();

protected:
    // The screen's first frame comes after the win has raised the saved level.
    void Start() override;

private:
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _leftCivilText;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Text> _gearsText;
    engine::Ref<AwardBar> _awardBar;
    bool _onRewardClicked = false;
};
