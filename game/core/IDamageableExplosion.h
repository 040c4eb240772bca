#pragma once
// A thing that explosions hurt: enemies, cars and barrels.
#include "engine/core/Math.h"

class IDamageableExplosion {
public:
    virtual ~IDamageableExplosion() = default;

    // `explosionPoint` is the blast centre in world space.
    virtual void ExplosionHit(float damage, engine::Vec3 explosionPoint) = 0;
    // Whether a blast reaching a collider below the thing's own object hurts it too.
    virtual bool HurtThroughChildren() const { return true; }
};
