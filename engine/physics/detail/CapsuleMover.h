#pragma once
// Engine-private: moves an upright capsule through the world by convex sweeps, sliding along
// what it meets and stepping up low ledges. It keeps `skin` between itself and surfaces.
// Only static colliders, kinematic bodies and other controllers block it, and only on layers
// that collide with its own.
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace engine::detail {

class BulletWorld;

struct CapsuleSettings {
    float radius = 0.5f;
    float height = 2;  // total, caps included
    float skin = 0.08f;
    float slopeLimitDegrees = 45;
    float stepOffset = 0.3f;
};

class CapsuleMover {
public:
    CapsuleMover(BulletWorld& world, const Collider& self, const CapsuleSettings& settings);

    // Pushes a capsule centred at `center` out of what it overlaps.
    Vec3 Depenetrate(Vec3 center) const;
    // The capsule's new centre after trying to move by `motion`; `flags` gets the
    // CollisionFlags of the move.
    Vec3 Move(const Vec3& center, const Vec3& motion, int& flags) const;

private:
    struct Hit {
        bool hit = false;
        float distance = 0;
        Vec3 normal{0};
    };

    BulletWorld& _world;
    const Collider& _self;
    CapsuleSettings _settings;
    float _walkableY;  // cosine of the slope limit

    Hit Sweep(const Vec3& center, const Vec3& direction, float distance) const;
    Vec3 Slide(Vec3 center, Vec3 motion, int& flags) const;
    Vec3 Step(const Vec3& center, const Vec3& motion, int& flags) const;
    int Classify(const Vec3& normal) const;
    float FreeDistance(const Vec3& center, const Vec3& direction, float distance) const;
};

}  // namespace engine::detail
