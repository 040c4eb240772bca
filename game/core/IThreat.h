#pragma once
// An enemy as the head-up display and the end screens see it: whether it has fallen, and the
// transform it walks to or strikes while it is on the move.
#include "engine/core/Transform.h"

class IThreat {
public:
    virtual ~IThreat() = default;

    virtual bool Fallen() const = 0;
    // What it is closing on now, or null while it waits or once it has fallen.
    virtual engine::Transform* ClosingOn() const = 0;
};
