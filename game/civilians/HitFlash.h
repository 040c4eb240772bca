#pragma once
// HitFlash: a fighter lights up for a moment when it loses health, so a strike on it is seen
// however small it is on the screen. It watches the IHealthable on its own object and makes
// every renderer below glow (_Emission) for kFlashSeconds of real time, then puts back what
// each renderer showed before. A heal or a death does not flash.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/core/IHealthable.h"

class HitFlash : public engine::Behaviour {
    ENGINE_COMPONENT(HitFlash)
public:
    static constexpr float kFlashSeconds = 0.15f;
    static constexpr engine::Color kFlashEmission{1, 0.25f, 0.2f, 1};

    bool Flashing() const { return _secondsLeft > 0; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Lit {
        engine::Ref<engine::Renderer> renderer;
        engine::MaterialPropertyBlock before;
    };
    engine::Ref<IHealthable> _healthable;
    float _lastHealth = 1;
    float _secondsLeft = 0;
    std::vector<Lit> _lit;

    void Healthable_OnChangeHealth(float value);
    void Flash();
    void Restore();
};
