#pragma once
// NonlinearHPBar: an HP bar whose fill follows health in two slopes, 0.5 per unit up to half
// health and 0.75 per unit above it. Full health fills 0.625 of the image, half health 0.25.
#include "game/world/HPBar.h"

class NonlinearHPBar : public HPBar {
    ENGINE_COMPONENT(NonlinearHPBar)
public:
    // The fill amount shown for health `value` (0 ... 1).
    static float FillFor(float value);

protected:
    void UpdateVisual(float value) override;
};
