#pragma once
// A thing that minigun bullets hurt: barriers and cars.
#include "engine/core/Math.h"

class IDamageableMinigun {
public:
    virtual ~IDamageableMinigun() = default;

    // `direction` is the bullet's flight direction, a unit vector.
    virtual void MinigunHit(float damage, engine::Vec3 direction) = 0;
};
