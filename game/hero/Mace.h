#pragma once
// Mace: the root of the hero's mace, a child of the hero. When the hero dies the mace comes loose:
// it leaves the hero (no parent), the joints that held it to the hero go, and its first rigid
// body turns dynamic and its first collider on, so the whole chain falls as free bodies. The
// mace's parts lie on the "Mace" layer, which collides neither with the hero's "Player" layer
// nor with the "Default" layer (trigger volumes, fragments).
// Without a Player above it at creation it logs one error and stays attached for good.
#include "engine/core/Behaviour.h"

class Mace : public engine::Behaviour {
    ENGINE_COMPONENT(Mace)
public:
    static constexpr const char* kMaceLayer = "Mace";
    static constexpr const char* kDefaultLayer = "Default";

    bool Loose() const { return _loose; }

protected:
    void Awake() override;

private:
    bool _loose = false;

    void Player_OnDie();
};
