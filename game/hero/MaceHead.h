#pragma once
// MaceHead: the mace's spiked head. Striking, it deals a mace hit to a living enemy, knocks a car
// (DestroyableCar.MaceHit with its Force) and sets off a barrel. An "Enemy" collider is never
// taken for a car or a barrel, struck or not.
#include "game/hero/MacePart.h"

class MaceHead : public MacePart {
    ENGINE_COMPONENT(MaceHead)
protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
