#pragma once
// EnemyCutPart: one pre-cut piece of an enemy's body: a child object with a rigid body and its
// meshes. At creation it registers with the EnemyCutting above it and hides, so pieces must be
// active when the scene loads. Released, it leaves the body, is blown away from its own pivot
// (place the pivot inside the body, the meshes beside it), greys out and vanishes after 2 to 3 s.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class EnemyCutPart : public engine::Behaviour {
    ENGINE_COMPONENT(EnemyCutPart)
public:
    static constexpr float kBlastForce = 3000;
    static constexpr float kBlastRadius = 2;
    static constexpr float kMinLifetime = 2;
    static constexpr float kMaxLifetime = 3;

    void Activate(engine::Vec3 force);

protected:
    void Awake() override;
};
