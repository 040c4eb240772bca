#pragma once
// DustParticle: a single-particle emitter on a ParticleSystem. The first emitter created serves
// as Instance until it is destroyed; Emmit may be called from its first frame on.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class DustParticle : public engine::Behaviour {
    ENGINE_COMPONENT(DustParticle)
public:
    // The first live emitter created, or null.
    static DustParticle* Instance() { return _instance.Get(); }

    // Emits one particle of the system's own settings at the world `position`.
    void Emmit(engine::Vec3 position);

    engine::Ref<engine::ParticleSystem> system;

protected:
    void Awake() override;
    void Start() override { system = GetComponent<engine::ParticleSystem>(); }

private:
    static inline engine::Ref<DustParticle> _instance;

    static engine::Vec3 ConvertWorldPointToSimulationSpace(
        engine::Vec3 worldPos, const engine::ParticleSystem& targetSystem);
};
