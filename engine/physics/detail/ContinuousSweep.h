#pragma once
// Engine-private: continuous collision detection for bodies set to CollisionDetection::Continuous.
// Bullet's own sweep skips compound shapes, and every body here is one, so the world does it
// itself: the pose of each such body is taken before the step and, after it, a sphere a little
// smaller than the body's thinnest half-extent is swept along the step's motion; a body that
// would have crossed a solid it may touch is put back where the sweep met it, velocity kept, so
// the next step's contact test sees the touch and reports it.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/detail/Actor.h"

namespace engine::detail {

class BulletWorld;

class ContinuousSweep {
public:
    // Before the step: the start poses of the continuous bodies that move.
    void Begin(const std::vector<std::unique_ptr<Actor>>& bodies);
    // After the step: clamps each body's motion at the first solid it crosses.
    void Clamp(btDiscreteDynamicsWorld& world, const BulletWorld& owner);

private:
    struct Start {
        Actor* actor;
        btTransform pose;
    };
    std::vector<Start> _starts;
};

}  // namespace engine::detail
