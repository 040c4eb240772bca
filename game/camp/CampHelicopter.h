#pragma once
// CampHelicopter: the way back into a raid. Its tank (a taking storage of fuel) pulls cans out
// of the backpack; each can pulses the body. Once the tank holds _targetFuelCount cans the
// widget's play button takes off: the panel hides, the rotors spin up to 500 degrees per second
// within half a second, the screen fades and the next raid loads (LevelLoader::LoadLevel). Take-
// off is final for the visit: later presses do nothing. Beside it an unlock zone sells upgrades
// for _upgradePrice + _upgradeIncreasePrice × level; the level is saved under "helicopterLevel"
// and a partial payment under "helicopterUpgradeLeftPrice".
//
// Content fields: "_storage", "_canvas", "_helicopter" (the body), "_rotor1" (spun about its
// up axis), "_rotor2" (about its right axis), "_targetFuelCount" (default 5), "_upgradeZone",
// "_upgradePrice" (default 100), "_upgradeIncreasePrice" (default 60).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/camp/CollectableStorage.h"
#include "game/camp/UnlockZone.h"

class CampHelicopter : public engine::Behaviour {
    ENGINE_COMPONENT(CampHelicopter)
public:
    static constexpr float kRotorAcceleration = 1000;  // degrees per second squared
    static constexpr float kRotorMaxSpeed = 500;       // degrees per second
    static constexpr float kPulse = 0.1f;
    static constexpr float kPulseSeconds = 0.2f;

    void Fields(engine::FieldVisitor& v) override {
        v("_storage", _storage);
        v("_canvas", _canvas);
        v("_helicopter", _helicopter);
        v("_rotor1", _rotor1);
        v("_rotor2", _rotor2);
        v("_targetFuelCount", _targetFuelCount);
        v("_upgradeZone", _upgradeZone);
        v("_upgradePrice", _upgradePrice);
        v("_upgradeIncreasePrice", _upgradeIncreasePrice);
    }

    // Cans in the tank, those still jumping in included.
    int FuelCount() const;
    int TargetFuelCount() const { return _targetFuelCount; }
    int Level() const { return _level; }
    bool IsTakingOff() const { return _takingOff; }
    UnlockZone* UpgradeZone() const { return _upgradeZone.Get(); }
    CollectableStorage* Tank() const { return _storage.Get(); }
    int NextUpgradePrice() const;

    // Takes off when fuelled, once.
    void GoToRaid();

    engine::Event<> OnFuelChanged;
    engine::Event<> OnLevelChanged;

protected:
    void Awake() override;

private:
    engine::Ref<CollectableStorage> _storage;
    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::Transform> _helicopter;
    engine::Ref<engine::Transform> _rotor1;
    engine::Ref<engine::Transform> _rotor2;
    int _targetFuelCount = 5;
    engine::Ref<UnlockZone> _upgradeZone;
    int _upgradePrice = 100;
    int _upgradeIncreasePrice = 60;
    int _level = 0;
    bool _takingOff = false;

    void ArmUpgradeZone();
    void OnUpgradePriceChange(int leftPrice);
    void OnUpgrade();
    void Storage_OnCountChanged();
    engine::Routine SpinRotors();
};
