#pragma once
// CarPart: a loose piece of a DestroyableCar (a door, the hood, the trunk), hung on the car by a
// hinge joint. The car adds it to every hinged piece when it is created.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CarPart : public engine::Component {
    ENGINE_COMPONENT(CarPart)
public:
    static constexpr float kMaxMaceForce = 800;

    // Tears the part off and pushes it with `force` (cut to kMaxMaceForce).
    void MaceHit(engine::Vec3 force);
};
