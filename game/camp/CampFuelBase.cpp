/*
 * Runs a per-frame timer that ends in a pooled spawn. Update adds up frame time and, at each full
 * period, calls SpawnFuel, which puts the can on the storage and then animates it. Awake bounds
 * the period before the first Update, which divides by it.
 */
#include "game/camp/CampFuelBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Tweens.h"
// Registers the fuel can's component, which has no source file of its own.
#include "game/pickups/StackCollectableItem.h"

void CampFuelBase::Awake() {
    if (_generateFuelTime < kMinGenerateFuelTime) {
        engine::Log::Error("CampFuelBase \"" + GetGameObject().Name() + "\": _generateFuelTime " +
                           std::to_string(_generateFuelTime) + " is below 0.1 s; using 0.1 s");
        _generateFuelTime = kMinGenerateFuelTime;
    }
}

engine::Vec3 CampFuelBase::StoragePosition() const {
    const CollectableStorage* storage = _storage.Get();
    return storage ? storage->GetTransform().Position() : GetTransform().Position();
}

void CampFuelBase::Update() {
    _currentGenerateFuelTime += engine::Time::DeltaTime();
    if (engine::UIImage* fill = _fillProgressImage.Get())
        fill->SetFillAmount(_currentGenerateFuelTime / _generateFuelTime);
    if (_currentGenerateFuelTime < _generateFuelTime)
        return;
    // Subtracting keeps the overshoot: at 5.02 s of a 5 s period, 0.02 s already counts towards
    // the next can. At most one can is made per frame, so the surplus of a long frame is worked
    // off over the following ones.
    _currentGenerateFuelTime -= _generateFuelTime;
    SpawnFuel();
}

void CampFuelBase::SpawnFuel() {
    const CollectableItem* prefab = _fuelPrefab.Get();
    CollectableStorage* storage = _storage.Get();
    if (!prefab || !storage)
        return;
    engine::GameObject& copy = engine::ObjectPool::Spawn(
        prefab->GetGameObject(), storage->GetTransform().Position(), engine::math::Identity());
    CollectableItem* can = copy.GetComponent<CollectableItem>();
    if (!can)
        return;
    storage->AddItem(*can);
    engine::Transform& transform = copy.GetTransform();
    transform.SetLocalScale(engine::Vec3(0));
    engine::Tweens::Scale(transform, engine::Vec3(1), kCanPopSeconds)
        .SetEase(engine::Ease::OutBack);
}
