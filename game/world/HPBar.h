#pragma once
// HPBar: a health bar floating over a fighter. It watches the nearest IHealthable on its own
// object or its parents and stays hidden until the first real change of health; a death hides
// it again. While shown it keeps the main camera's rotation, so it reads flat on the screen.
//
// Carry it as "Prefabs/UI/HP Bar": a world-space canvas whose root holds this component.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "game/core/IHealthable.h"

class HPBar : public engine::Behaviour {
    ENGINE_COMPONENT(HPBar)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_fillImage", _fillImage);
    }

    IHealthable* Healthable() const { return _healthable.Get(); }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Shows `value` (health 0 ... 1) on the fill image.
    virtual void UpdateVisual(float value);
    engine::UIImage* FillImage() const { return _fillImage.Get(); }

private:
    engine::Ref<engine::UIImage> _fillImage;
    engine::Ref<IHealthable> _healthable;

    void Healthable_OnChangeHealth(float value);
    void Healthable_OnDie();
    void TurnToCamera();
};
