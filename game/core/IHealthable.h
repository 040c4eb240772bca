#pragma once
// A thing with hit points. Health bars and body effects find it among an object's components.
#include "engine/core/Event.h"

class IHealthable {
public:
    virtual ~IHealthable() = default;

    // Raised with the new Health() whenever the hit points change.
    engine::Event<float> OnChangeHealth;
    // Raised once, when the thing dies.
    engine::Event<> OnDie;

    // Current hit points over maximum hit points, 0 ... 1.
    virtual float Health() const = 0;
};
