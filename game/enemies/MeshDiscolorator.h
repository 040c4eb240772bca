#pragma once
// MeshDiscolorator: greys out a fighter's meshes when it dies. It listens to the IHealthable on
// its object or a parent; every renderer on an active object at or below it at that moment turns
// grey. Without an IHealthable it logs "Not have healthable" and stays inert.
#include "engine/core/Behaviour.h"

class MeshDiscolorator : public engine::Behaviour {
    ENGINE_COMPONENT(MeshDiscolorator)
protected:
    void Awake() override;

private:
    void Healthable_OnDie();
};
