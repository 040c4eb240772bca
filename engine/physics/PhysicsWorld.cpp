/*
 * Registers the physics system and passes the runtime's step and scene events to the Bullet world
 * it owns.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/BulletWorld.h"

namespace engine {

namespace {
const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<PhysicsWorld>()); });
}  // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<detail::BulletWorld>()) {}

// Defined here because destroying the unique_ptr needs the complete BulletWorld type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    (void)kRegistered;
    // Dereferenced without a null check, so the current runtime must already hold this system.
    return *Runtime::Current().FindSystem<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float step) {
    _impl->Step(step);
}

void PhysicsWorld::SceneBuilt(Scene&) {
    _impl->SetUnloading(false);
}

void PhysicsWorld::SceneUnloading(Scene&) {
    _impl->SetUnloading(true);
}

}  // namespace engine
