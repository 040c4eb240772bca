#pragma once
// CampInput: what the camp's walkers read as the stick. The floating stick's values (snapped
// per axis as the stick says); while no finger is on it, the arrow keys or WASD push it fully
// in their direction, so the camp plays on a desktop keyboard too.
#include "engine/core/Math.h"
#include "engine/ui/FloatingJoystick.h"

class CampInput {
public:
    // (horizontal, vertical); zero without a stick and without keys.
    static engine::Vec2 StickDirection(const engine::FloatingJoystick* joystick);
    // The keys alone: each axis -1, 0 or +1.
    static engine::Vec2 KeyDirection();
};
