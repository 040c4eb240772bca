/*
 * Follows the minigun's wear by event: enabling subscribes, disabling unsubscribes, and each
 * report in between goes straight to the image's fill.
 */
#include "game/ui/raid/MinigunWear.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void MinigunWear::OnEnable() {
    Minigun* minigun = Minigun::Instance();
    _minigun = minigun;
    if (!minigun) {
        engine::Log::Error("Wear bar \"" + GetGameObject().Name() + "\": no Minigun to watch");
        return;
    }
    minigun->OnWearChange.Subscribe(this, &MinigunWear::Minigun_OnWearChange);
}

// Uses the minigun remembered in OnEnable, so the handler leaves the same event it joined.
void MinigunWear::OnDisable() {
    if (Minigun* minigun = _minigun.Get())
        minigun->OnWearChange.Unsubscribe(this, &MinigunWear::Minigun_OnWearChange);
}

void MinigunWear::Minigun_OnWearChange(float wear) {
    if (engine::UIImage* fill = _fillImage.Get())
        fill->SetFillAmount(wear);
}
