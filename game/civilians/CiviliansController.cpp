/*
 * Runs one kit delivery at a time, held in the pair _activeHealth and _movingToHealthCivil and
 * advanced from Update. Spawned kits queue in _lyingHealth until StartDelivery finds one lying and
 * a collector willing to go. A taken kit, a vanished kit and a collector that drops out all lead
 * to EndDelivery, which frees both for the next round.
 */
#include "game/civilians/CiviliansController.h"

#include <algorithm>

#include "game/civilians/Collector.h"
#include "game/core/GameBalance.h"

void CiviliansController::Awake() {
    _instance = this;
    LevelElement::Health::OnSpawnHealth.Subscribe(this, &CiviliansController::Health_OnSpawnHealth);
}

Collector* CiviliansController::GetMostDamagedCivil() const {
    GameBalance* balance = GameBalance::Instance();
    if (!balance)
        return nullptr;
    Collector* result = nullptr;
    // Starting at 1 with a strict comparison leaves out the unhurt: fractions of 1, 0.4 and 0.4
    // give the second collector.
    float lowest = 1;
    for (Collector* collector : balance->AliveCivilians()) {
        if (collector->Health() < lowest) {
            lowest = collector->Health();
            result = collector;
        }
    }
    return result;
}

void CiviliansController::Health_OnSpawnHealth(LevelElement::Health& health) {
    _lyingHealth.emplace_back(health);
}

void CiviliansController::Update() {
    if (LevelElement::Health* health = _activeHealth.Get()) {
        FollowDelivery(*health);
        return;
    }
    // The kit vanished without reporting that it was taken, so its collector still has to be
    // released.
    if (_movingToHealthCivil)
        EndDelivery();
    StartDelivery();
}

void CiviliansController::FollowDelivery(LevelElement::Health& health) {
    // Once the kit is flying, the collector's state and distance no longer matter; the delivery
    // waits for the kit.
    if (health.IsMovingToCivil())
        return;
    Collector* collector = _movingToHealthCivil.Get();
    if (!collector || collector->CurrentState() != Collector::State::moveToHealth) {
        EndDelivery();
        return;
    }
    const float distance = engine::math::Distance(collector->GetTransform().Position(),
                                                  health.GetTransform().Position());
    if (distance <= kHealthReach)
        health.MoveToCivil(*collector);
}

void CiviliansController::StartDelivery() {
    // Must come before the loop, which uses each kit without a null test.
    std::erase_if(_lyingHealth, [](const auto& kit) { return !kit; });
    for (const auto& kit : _lyingHealth) {
        LevelElement::Health* health = kit.Get();
        if (!health->IsLying())
            continue;
        Collector* collector = GetMostDamagedCivil();
        // Gives up for this frame instead of trying the next kit, as the choice of collector does
        // not depend on the kit.
        if (!collector || !collector->StartMoveToHealth(health->GetTransform().Position()))
            return;
        _activeHealth = health;
        _movingToHealthCivil = collector;
        health->OnTakeHealth.Subscribe(this, &CiviliansController::Health_OnTakeHealth);
        return;
    }
}

void CiviliansController::Health_OnTakeHealth() {
    if (LevelElement::Health* health = _activeHealth.Get())
        health->OnTakeHealth.Unsubscribe(this, &CiviliansController::Health_OnTakeHealth);
    EndDelivery();
}

// The kit stays in _lyingHealth, so one that still lies there can be picked again by a later
// StartDelivery.
void CiviliansController::EndDelivery() {
    if (Collector* collector = _movingToHealthCivil.Get())
        collector->EndMoveToHealth();
    if (LevelElement::Health* health = _activeHealth.Get())
        health->OnTakeHealth.Unsubscribe(this, &CiviliansController::Health_OnTakeHealth);
    _activeHealth.Reset();
    _movingToHealthCivil.Reset();
}
