#pragma once
// Crosshair: the aiming cross of the head-up display and its reload indicator. While the
// minigun reloads the cross gives way to a ring that fills over the reload's length.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Tween.h"
#include "engine/ui/UIImage.h"
#include "game/helicopter/Minigun.h"

class Crosshair : public engine::Behaviour {
    ENGINE_COMPONENT(Crosshair)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_crosshair", _crosshair);
        v("_reloading", _reloading);
        v("_reloadingFill", _reloadingFill);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> _crosshair;
    engine::Ref<engine::GameObject> _reloading;
    engine::Ref<engine::UIImage> _reloadingFill;
    engine::Ref<Minigun> _minigun;
    engine::TweenHandle _fillTween;

    void Minigun_OnReloadingStart(float duration);
    void ShowReloading(bool reloading);
};
