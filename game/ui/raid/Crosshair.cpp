/*
 * Swaps the aiming cross for a filling ring while the minigun reloads. The reload event brings the
 * duration, a tween of that length drives the fill, and its completion brings the cross back. The
 * subscription is held from OnEnable to OnDisable.
 */
#include "game/ui/raid/Crosshair.h"

#include "engine/core/Log.h"
#include "engine/routine/Tweens.h"

void Crosshair::OnEnable() {
    Minigun* minigun = Minigun::Instance();
    _minigun = minigun;
    if (!minigun) {
        engine::Log::Error("Crosshair \"" + GetGameObject().Name() + "\": no Minigun to watch");
        return;
    }
    minigun->OnReloadingStart.Subscribe(this, &Crosshair::Minigun_OnReloadingStart);
}

void Crosshair::OnDisable() {
    if (Minigun* minigun = _minigun.Get())
        minigun->OnReloadingStart.Unsubscribe(this, &Crosshair::Minigun_OnReloadingStart);
}

void Crosshair::Minigun_OnReloadingStart(float duration) {
    ShowReloading(true);
    // A reload that starts before the last fill has ended replaces it; otherwise two tweens would
    // write the same fill, and the older one would bring the cross back too early.
    engine::Tweens::Kill(_fillTween);
    // Real time, as the reload itself: it ends with the reload even while the game is paused.
    _fillTween = engine::Tweens::Float(this, 0, 1, duration,
                                       [fill = _reloadingFill](float amount) {
                                           if (engine::UIImage* image = fill.Get())
                                               image->SetFillAmount(amount);
                                       })
                     .SetRealTime(true)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self = engine::Ref<Crosshair>(this)] {
                         // The callback holds a Ref, so a crosshair destroyed during the reload is
                         // left alone.
                         if (Crosshair* crosshair = self.Get())
                             crosshair->ShowReloading(false);
                     });
}

void Crosshair::ShowReloading(bool reloading) {
    if (engine::GameObject* cross = _crosshair.Get())
        cross->SetActive(!reloading);
    if (engine::GameObject* ring = _reloading.Get())
        ring->SetActive(reloading);
}
