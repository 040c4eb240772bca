#pragma once
// DestroyableCarAsBarrier: a car that is part of a barrier. It takes the barrier's hit points
// and passes every loss it suffers on to the barrier; a loss never heals the barrier.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/Barrier.h"
#include "game/world/DestroyableCar.h"

class DestroyableCarAsBarrier : public engine::Behaviour {
    ENGINE_COMPONENT(DestroyableCarAsBarrier)
protected:
    void Awake() override;

private:
    engine::Ref<Barrier> _barrier;
    engine::Ref<DestroyableCar> _car;

    void Start() override;
    void Car_OnHit(float damage, engine::Vec3 direction);
};
