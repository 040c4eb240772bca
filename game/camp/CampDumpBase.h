#pragma once
// CampDumpBase: the scrap dump, the camp's source of gears between raids. Once unlocked it sells
// workers through a buy zone; each worker stands at its point and, while the pile (a giving
// storage of gear items) has room, extracts one gear at a time, which then jumps onto the pile.
// Room is _maxGearsPerWorker per worker, counting gears on the pile and gears being extracted;
// a sign shows when the pile is full. The workers ("dumpWorkers"), the pile's size
// ("dumpGearsInStorage") and a partial payment ("campDumpWorkerUnlockLeftPrice") are saved.
//
// A saved worker count above the number of worker points builds the workers that have a point
// (one error line) and keeps the saved count.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/camp/CampDumpWorker.h"
#include "game/camp/CampUnlockBase.h"
#include "game/camp/CollectableStorage.h"
#include "game/camp/UnlockZone.h"
#include "game/pickups/CollectableItem.h"

class CampDumpBase : public CampUnlockBase {
    ENGINE_COMPONENT(CampDumpBase)
public:
    static constexpr float kGearJumpSeconds = 0.6f;

    void Fields(engine::FieldVisitor& v) override {
        CampUnlockBase::Fields(v);
        v("_buyWorkerZone", _buyWorkerZone);
        v("_workerPoints", _workerPoints);
        v("_workerPrefab", _workerPrefab);
        v("_workerCountText", _workerCountText);
        v("_storage", _storage);
        v("_gearPrefab", _gearPrefab);
        v("_gearsMaxCountWidget", _gearsMaxCountWidget);
        v("_collectorPrice", _collectorPrice);
        v("_workerIncreasePrice", _workerIncreasePrice);
        v("_maxWorkers", _maxWorkers);
        v("_maxGearsPerWorker", _maxGearsPerWorker);
    }

    const std::string& UnlockLeftPriceKey() const override;
    UnlockZone* BuyWorkerZone() const { return _buyWorkerZone.Get(); }
    int WorkerCount() const { return _workerCount; }
    int MaxWorkers() const { return _maxWorkers; }
    CollectableStorage* Storage() const { return _storage.Get(); }
    int ExtractInProgress() const { return _extractInProgress; }
    // The workers built, in point order.
    std::vector<CampDumpWorker*> Workers() const;

    // The next worker's price.
    int GetNextCollectorPrice() const;

protected:
    void StartBase() override;

private:
    engine::Ref<UnlockZone> _buyWorkerZone;
    std::vector<engine::Ref<engine::Transform>> _workerPoints;
    engine::Ref<CampDumpWorker> _workerPrefab;
    engine::Ref<engine::Text> _workerCountText;
    engine::Ref<CollectableStorage> _storage;
    engine::Ref<CollectableItem> _gearPrefab;
    engine::Ref<engine::GameObject> _gearsMaxCountWidget;
    int _collectorPrice = 100;  // the first worker's price
    float _workerIncreasePrice = 1.5f;
    int _maxWorkers = 5;
    int _maxGearsPerWorker = 5;
    int _workerCount = 0;
    int _extractInProgress = 0;
    std::vector<engine::Ref<CampDumpWorker>> _workers;

    CollectableItem* TakeGear(engine::Vec3 position, engine::Quat rotation) const;
    void UpdateWorkerCountText();
    void CheckBuyableNextWorker();
    void SpawnWorker(int pointId);
    void OnBuyPriceChange(int leftPrice);
    void OnWorkerBuy();
    void Storage_OnCountChanged();
    // The full sign and the workers' next extraction, for the pile as it is.
    void ShowPile();
    void CheckWorkersForExtract();
    void OnWorkerExtractFinish(CampDumpWorker& worker);
};
