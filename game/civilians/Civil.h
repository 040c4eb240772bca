#pragma once
// Civil: the common base of collectors and soldiers. Once the raid has ended it turns immortal,
// so late hits change nothing.
//
// Derived classes that override Start or Die run the base version first.
#include "engine/core/Behaviour.h"

class Civil : public engine::Behaviour {
public:
    bool Immortal() const { return _immortal; }

protected:
    // First frame: listens for the end of the raid.
    void Start() override;
    // Stops listening for the end of the raid.
    virtual void Die();

    void Game_OnEndGame();

    bool _immortal = false;
};
