/*
 * Compares each reported health with the last one and, on a loss, swaps glowing property blocks
 * into the renderers. Update then counts down and Restore puts the saved blocks back. Without an
 * IHealthable at Start nothing is subscribed, so no flash begins.
 */
#include "game/civilians/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void HitFlash::Start() {
    IHealthable* healthable = GetComponent<IHealthable>();
    _healthable = healthable;
    if (!healthable)
        return;
    _lastHealth = healthable->Health();
    healthable->OnChangeHealth.Subscribe(this, &HitFlash::Healthable_OnChangeHealth);
}

void HitFlash::OnDestroy() {
    if (IHealthable* healthable = _healthable.Get())
        healthable->OnChangeHealth.Unsubscribe(this, &HitFlash::Healthable_OnChangeHealth);
}

void HitFlash::Healthable_OnChangeHealth(float value) {
    // From 0.8 to 0.5 flashes; from 0.5 to 0.7, or to 0, does not.
    const bool hurt = value < _lastHealth && value > 0;
    _lastHealth = value;
    if (hurt)
        Flash();
}

void HitFlash::Flash() {
    // A hit during a flash only restarts the countdown. Saving the blocks again would store the
    // glow as `before`, and Restore would then leave it on.
    if (_secondsLeft <= 0) {
        _lit.clear();
        for (engine::Renderer* renderer :
             GetGameObject().GetComponentsInChildren<engine::Renderer>()) {
            Lit lit{renderer, {}};
            renderer->GetPropertyBlock(lit.before);
            engine::MaterialPropertyBlock glow = lit.before;
            glow.SetColor("_Emission", kFlashEmission);
            renderer->SetPropertyBlock(glow);
            _lit.push_back(std::move(lit));
        }
    }
    _secondsLeft = kFlashSeconds;
}

void HitFlash::Update() {
    if (_secondsLeft <= 0)
        return;
    _secondsLeft -= engine::Time::UnscaledDeltaTime();
    if (_secondsLeft <= 0)
        Restore();
}

void HitFlash::Restore() {
    for (const Lit& lit : _lit) {
        if (engine::Renderer* renderer = lit.renderer.Get())
            renderer->SetPropertyBlock(lit.before);
    }
    _lit.clear();
}
