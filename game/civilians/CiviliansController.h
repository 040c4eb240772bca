#pragma once
// CiviliansController: the raid's service around the collectors. It names the most damaged
// collector and delivers health kits: a kit lying on the ground sends the most damaged collector
// out of the column to fetch it; near the kit, the kit flies to it and heals it. With nobody hurt
// the kit waits; when the fetching collector dies or is held up (a barrier), the kit is free
// for the next.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/civilians/Health.h"

class Collector;

class CiviliansController : public engine::Behaviour {
    ENGINE_COMPONENT(CiviliansController)
public:
    // How near a fetching collector comes before the kit flies to it, world units.
    static constexpr float kHealthReach = 2.5f;

    // The controller created last, or null.
    static CiviliansController* Instance() { return _instance.Get(); }

    // The living collector with the lowest health fraction, the earliest on a tie; null when all
    // are at full health or none lives.
    Collector* GetMostDamagedCivil() const;

protected:
    void Awake() override;

private:
    static inline engine::Ref<CiviliansController> _instance;

    engine::Ref<LevelElement::Health> _activeHealth;
    engine::Ref<Collector> _movingToHealthCivil;
    std::vector<engine::Ref<LevelElement::Health>> _lyingHealth;

    void Update() override;
    void Health_OnSpawnHealth(LevelElement::Health& health);
    void Health_OnTakeHealth();
    void FollowDelivery(LevelElement::Health& health);
    void StartDelivery();
    void EndDelivery();
};
