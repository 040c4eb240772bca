/*
 * Feeds the minigun's round count to the counter label: activation subscribes the base class's
 * handler and shows the rounds left, deactivation unsubscribes it.
 */
#include "game/ui/raid/BulletsInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace GameUI {

void BulletsInfo::OnActivate() {
    Minigun* minigun = Minigun::Instance();
    // Remembered so that OnDeactivate unsubscribes from the same minigun, and skips that when it
    // has been destroyed.
    _minigun = minigun;
    if (!minigun) {
        engine::Log::Error("Rounds counter \"" + GetGameObject().Name() +
                           "\": no Minigun to watch");
        return;
    }
    minigun->OnAmmoChange.Subscribe(static_cast<CurrencyInfo*>(this),
                                    &CurrencyInfo::Currency_OnValueChange);
    Currency_OnValueChange(minigun->LeftRounds());
}

void BulletsInfo::OnDeactivate() {
    if (Minigun* minigun = _minigun.Get())
        minigun->OnAmmoChange.Unsubscribe(static_cast<CurrencyInfo*>(this),
                                          &CurrencyInfo::Currency_OnValueChange);
}

}  // namespace GameUI
