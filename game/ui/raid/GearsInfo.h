#pragma once
// GameUI::GearsInfo: the gears counter of the head-up display, following the saved wallet.
#include "game/ui/raid/CurrencyInfo.h"

namespace GameUI {

class GearsInfo : public CurrencyInfo {
    ENGINE_COMPONENT(GearsInfo)
protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace GameUI
