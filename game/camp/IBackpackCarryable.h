#pragma once
// IBackpackCarryable: something that carries a backpack and reports its trigger contacts, each
// with the other collider. The camp character is the one carrier.
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

class IBackpackCarryable {
public:
    virtual ~IBackpackCarryable() = default;
    // Raised when a collider enters a trigger with the carrier.
    virtual engine::Event<engine::Collider&>& TriggerEnterAction() = 0;
    // Raised when that collider leaves it.
    virtual engine::Event<engine::Collider&>& TriggerExitAction() = 0;
};
