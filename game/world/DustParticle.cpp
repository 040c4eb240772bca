/*
 * Emits single particles at a world point, first converting the point into whichever space the
 * particle system simulates in.
 */
#include "game/world/DustParticle.h"

#include "engine/core/Transform.h"

void DustParticle::Awake() {
    // A later emitter leaves the slot alone while the first one lives.
    if (!_instance)
        _instance = this;
}

void DustParticle::Emmit(engine::Vec3 position) {
    engine::ParticleSystem* target = system.Get();
    // `system` is filled in Start, so on an object without a ParticleSystem the call does nothing.
    if (!target)
        return;
    target->Emit({.position = ConvertWorldPointToSimulationSpace(position, *target)}, 1);
}

engine::Vec3 DustParticle::ConvertWorldPointToSimulationSpace(
    engine::Vec3 worldPos, const engine::ParticleSystem& targetSystem) {
    switch (targetSystem.SimulationSpace()) {
        case engine::ParticleSpace::World:
            return worldPos;
        case engine::ParticleSpace::Custom:
            // Without a custom frame the system lives in its own object's space.
            if (engine::Transform* frame = targetSystem.CustomSimulationSpace())
                return frame->InverseTransformPoint(worldPos);
            break;
        case engine::ParticleSpace::Local:
            break;
    }
    // Reached for Local and for Custom without a frame. With the object at (10, 0, 0), unrotated
    // and unscaled, world (12, 0, 0) becomes (2, 0, 0).
    return targetSystem.GetTransform().InverseTransformPoint(worldPos);
}
