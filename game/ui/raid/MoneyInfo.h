#pragma once
// GameUI::MoneyInfo: the money counter of the head-up display, following the saved wallet.
#include "game/ui/raid/CurrencyInfo.h"

namespace GameUI {

class MoneyInfo : public CurrencyInfo {
    ENGINE_COMPONENT(MoneyInfo)
protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace GameUI
