/*
 * Ties a health bar to the health events of the object that carries it. Start finds that object,
 * subscribes and hides the bar; from then on a change of health shows and redraws it, and a death
 * hides it.
 */
#include "game/world/HPBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void HPBar::Start() {
    IHealthable* healthable = GetComponentInParent<IHealthable>();
    if (!healthable) {
        engine::Log::Error("HP bar " + engine::Quote(GetGameObject().Name()) +
                           ": no IHealthable on its object or its parents");
        // Returning here leaves _healthable empty, so OnDestroy has nothing to unsubscribe.
        GetGameObject().SetActive(false);
        return;
    }
    _healthable = healthable;
    healthable->OnChangeHealth.Subscribe(this, &HPBar::Healthable_OnChangeHealth);
    healthable->OnDie.Subscribe(this, &HPBar::Healthable_OnDie);
    // Draw the current health, but stay out of sight until it first changes.
    Healthable_OnChangeHealth(healthable->Health());
    // Must follow the call above, which switches the object on as any change of health does.
    GetGameObject().SetActive(false);
    TurnToCamera();
}

void HPBar::OnDestroy() {
    // The watched object may be destroyed before its bar, hence the check.
    if (IHealthable* healthable = _healthable.Get()) {
        healthable->OnChangeHealth.Unsubscribe(this, &HPBar::Healthable_OnChangeHealth);
        healthable->OnDie.Unsubscribe(this, &HPBar::Healthable_OnDie);
    }
}

void HPBar::LateUpdate() {
    TurnToCamera();
}

void HPBar::TurnToCamera() {
    if (engine::Camera* camera = engine::Camera::Main())
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}

void HPBar::Healthable_OnChangeHealth(float value) {
    // The events still arrive while the object is inactive, so the bar can switch itself back on.
    GetGameObject().SetActive(true);
    UpdateVisual(value);
}

void HPBar::Healthable_OnDie() {
    GetGameObject().SetActive(false);
}

void HPBar::UpdateVisual(float value) {
    if (engine::UIImage* fill = _fillImage.Get())
        fill->SetFillAmount(value);
}
