#pragma once
// GameUI::BulletsInfo: the rounds counter of the head-up display, following the minigun's
// magazine.
#include "engine/core/Ref.h"
#include "game/helicopter/Minigun.h"
#include "game/ui/raid/CurrencyInfo.h"

namespace GameUI {

class BulletsInfo : public CurrencyInfo {
    ENGINE_COMPONENT(BulletsInfo)
protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    engine::Ref<Minigun> _minigun;
};

}  // namespace GameUI
