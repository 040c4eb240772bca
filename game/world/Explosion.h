#pragma once
// Explosion: the blast of a car or a barrel. Cast schedules it one frame on (in real time), so a
// blast that sets off another thing resolves a frame after it and chains stay readable. The blast
// hits everything in its sphere with the full damage, once per collider inside: enemies, then
// cars and barrels (IDamageableExplosion on the collider's object or above), and pushes every
// other loose body away from the centre.
#include "engine/core/Math.h"

class Explosion {
public:
    // Impulse given to loose bodies in the blast.
    static constexpr float kPushImpulse = 20;

    static void Cast(engine::Vec3 point, float radius, float damage);

private:
    static void CastDelay(engine::Vec3 point, float radius, float damage);
};
