#pragma once
// AutoRepair: the autoplay player's care for the minigun. In a start menu, once the tutorial's
// free repair is done, it repairs the gun while the wear is at least one repair's worth and the
// gears pay for it: it taps the minigun button, then the repair button as often as that holds
// (the tapper closes the window after). Taps go through the same AutoTapper as every button.
#include "app/AutoFinger.h"
#include "app/AutoTapper.h"

class AutoRepair {
public:
    // Works the finger towards the next tap of a repair; false when there is none to make.
    static bool Update(AutoFinger& finger, float frameSeconds, AutoTapper& tapper);
};
