#pragma once
// MaceChain: one link of the mace's chain. A striking link that runs into a living enemy deals
// it a mace hit; it ignores everything else.
#include "game/hero/MacePart.h"

class MaceChain : public MacePart {
    ENGINE_COMPONENT(MaceChain)
protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
