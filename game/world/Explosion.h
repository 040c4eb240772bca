#pragma once
// Explosion: the blast of a car or a barrel. Cast schedules it one frame on (in real time), so a
// blast that sets off another thing resolves a frame after it and chains stay readable. The blast
// hits everything in its sphere with the full damage, once per collider inside: the
// IDamageableExplosion on the collider's object, else the one above it unless that one is hurt
// only on its own object (an enemy, whose bones are loose parts), and pushes every other loose
// body away from the centre.
#include "engine/core/Math.h"

class Explosion {
public:
    // Impulse given to loose bodies in the blast.
    static constexpr float kPushImpulse = 20;
    // What a car or a barrel going off sounds like.
    static constexpr const char* kSound = "Sounds/Explosion";

    static void Cast(engine::Vec3 point, float radius, float damage);

private:
    static void CastDelay(engine::Vec3 point, float radius, float damage);
};
