#pragma once
// CampHelicopterWidget: the helicopter's panel. It shows the fuel ("4 / 5", then "Max" with the
// play button) and the level as a multiplier ("x1.3" at level 3); the play button, bound to
// OnPlay_BtnClick in the scene, takes off.
// Found on the helicopter's object or below it.
//
// Content fields: "_fuelText", "_levelText", "_playButton".
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camp/CampHelicopter.h"

class CampHelicopterWidget : public engine::Behaviour {
    ENGINE_COMPONENT(CampHelicopterWidget)
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_fuelText", _fuelText);
        v("_levelText", _levelText);
        v("_playButton", _playButton);
    }

    void OnPlay_BtnClick();

protected:
    void Start() override;

private:
    engine::Ref<engine::Text> _fuelText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<CampHelicopter> _helicopter;

    void Helicopter_OnFuelChanged();
    void Helicopter_OnLevelChanged();
};
