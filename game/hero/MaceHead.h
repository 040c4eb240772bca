#pragma once
// MaceHead: the mace's spiked head. Striking, it deals a mace hit to a living enemy, knocks a car
// (DestroyableCar.MaceHit with its Force) and sets off a barrel. An "Enemy" collider is never
// taken for a car or a barrel, struck or not. It whooshes as it speeds up past the striking
// speed, at most once every kSwingSoundGap seconds.
#include "game/hero/MacePart.h"

class MaceHead : public MacePart {
    ENGINE_COMPONENT(MaceHead)
public:
    static constexpr const char* kSwingSound = "Sounds/Mace Swing";
    // Game seconds between two whooshes: a head hovering at the striking speed stays quiet.
    static constexpr double kSwingSoundGap = 0.4;

protected:
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool _wasStriking = false;
    double _lastSwingSound = -kSwingSoundGap;
};
