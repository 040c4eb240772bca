#pragma once
// CampFuelBase: the camp's fuel station. It makes one fuel can every _generateFuelTime seconds
// (the time over carries on to the next) and sets it on its pile, a giving storage, popping in;
// its progress image fills towards the next can. It never stops: the pile grows while nobody
// takes cans. Nothing of it is saved: every camp visit starts with an empty pile.
//
// Content fields: "_storage", "_fuelPrefab" (a stack item of type fuel), "_fillProgressImage",
// "_generateFuelTime" (seconds per can, default 5, at least 0.1).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "game/camp/CollectableStorage.h"
#include "game/pickups/CollectableItem.h"

class CampFuelBase : public engine::Behaviour {
    ENGINE_COMPONENT(CampFuelBase)
public:
    static constexpr float kMinGenerateFuelTime = 0.1f;
    static constexpr float kCanPopSeconds = 0.3f;

    void Fields(engine::FieldVisitor& v) override {
        v("_storage", _storage);
        v("_fuelPrefab", _fuelPrefab);
        v("_fillProgressImage", _fillProgressImage);
        v("_generateFuelTime", _generateFuelTime);
    }

    // Where the pile stands.
    engine::Vec3 StoragePosition() const;
    CollectableStorage* Storage() const { return _storage.Get(); }

protected:
    // A pace below kMinGenerateFuelTime would make a can every frame: one error line, clamped.
    void Awake() override;
    void Update() override;

private:
    engine::Ref<CollectableStorage> _storage;
    engine::Ref<CollectableItem> _fuelPrefab;
    engine::Ref<engine::UIImage> _fillProgressImage;
    float _generateFuelTime = 5;
    float _currentGenerateFuelTime = 0;

    void SpawnFuel();
};
