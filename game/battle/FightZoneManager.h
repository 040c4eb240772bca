#pragma once
// FightZoneManager: runs a raid's fight zones one after another in the order of their numbers,
// from the raid's start. Two seconds of real time after the last fight has ended it ends the
// raid: won if any fight was won. That end goes to the raid it was scheduled in, never to a
// later scene's.
//
// Zones register on their first frame, so the fight-zone row of the display (which counts them
// on its own first frame) must start after them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class FightZone;

class FightZoneManager : public engine::Behaviour {
    ENGINE_COMPONENT(FightZoneManager)
public:
    static constexpr float kEndDelaySeconds = 2;

    // The manager created last, or null.
    static FightZoneManager* Instance() { return _instance.Get(); }

    // Keeps the zones sorted by number; zones of equal numbers keep their registration order. A
    // zone without a number is refused with an error line.
    void AddZone(FightZone& fightZone);

    int TotalZones() const { return static_cast<int>(_fightZones.size()); }
    int CurZoneId() const { return _curZoneId; }
    bool IsActiveZone() const { return _isActiveZone; }
    // The zone at `index` of the sorted list, or null.
    FightZone* Zone(int index) const;

    engine::Event<FightZone&> OnZoneActivate;
    engine::Event<FightZone&> OnZoneDeactivate;

protected:
    void Awake() override { _instance = this; }
    void Start() override;

private:
    static inline engine::Ref<FightZoneManager> _instance;

    std::vector<engine::Ref<FightZone>> _fightZones;
    int _curZoneId = 0;
    bool _isActiveZone = false;

    void Game_OnStartGame();
    void ActivateZone(int index);
    void Zone_OnDeactivate();
    void EndRaid();
};
