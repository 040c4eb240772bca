#pragma once
// AutoFinger: the one finger the autoplay player has. Each frame it decides where the finger is
// and whether it touches the screen; Feed hands that to the engine's pointer input before the
// frame runs, exactly as a touch would arrive.
#include "engine/core/Math.h"

struct AutoFinger {
    engine::Vec2 position{0};
    bool down = false;

    // The pointer state of the coming frame.
    void Feed() const;
};
