#pragma once
// PhysicsWorld: the runtime's physics system. Each fixed step it brings Bullet up to date with
// the components and Transforms, steps it, writes dynamic bodies back into their Transforms and
// delivers joint breaks and contacts. Engine-internal: game code uses Physics and components.
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
class BulletWorld;
}

class PhysicsWorld final : public System {
public:
    // Before other systems' fixed-step work, so they see this step's poses.
    static constexpr int kOrder = -100;

    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Current();

    int Order() const override { return kOrder; }
    void FixedStep(float step) override;
    void SceneBuilt(Scene&) override;
    void SceneUnloading(Scene&) override;

    detail::BulletWorld& Internal() { return *_impl; }

private:
    std::unique_ptr<detail::BulletWorld> _impl;
};

}  // namespace engine
