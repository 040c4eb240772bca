/*
 * Runs a production loop limited by the crew's size. StartBase restores the worker count and the
 * pile, then builds the workers. CheckWorkersForExtract starts at most one idle worker per call,
 * and it is called again whenever a worker is built, the pile changes or an extraction ends, which
 * keeps the loop going. The pile's count plus _extractInProgress is what gets compared with the
 * room. Purchases go through the buy zone's callbacks, which save the progress and add a worker.
 */
#include "game/camp/CampDumpBase.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/KeySave.h"
#include "game/core/SaturatingInt.h"

const std::string& CampDumpBase::UnlockLeftPriceKey() const {
    return KeySave::campDumpUnlockLeftPrice;
}

// Skips workers that no longer exist, so the result can be shorter than _workers.
std::vector<CampDumpWorker*> CampDumpBase::Workers() const {
    std::vector<CampDumpWorker*> workers;
    for (const auto& worker : _workers) {
        if (CampDumpWorker* w = worker.Get())
            workers.push_back(w);
    }
    return workers;
}

void CampDumpBase::StartBase() {
    const int points = static_cast<int>(_workerPoints.size());
    _workerCount = KeySave::GetCount(KeySave::dumpWorkers, points);
    CollectableStorage* storage = _storage.Get();
    // The pile never holds more than a full crew fills it with.
    const int saved = KeySave::GetCount(KeySave::dumpGearsInStorage,
                                        SaturatingMul(_maxWorkers, _maxGearsPerWorker));
    for (int i = 0; i < saved && storage; ++i) {
        if (CollectableItem* gear =
                TakeGear(storage->GetTransform().Position(), storage->GetTransform().Rotation()))
            storage->AddItem(*gear);
    }
    if (storage) {
        // Subscribed only after the refill, so that putting saved gears back does not reach the
        // handler that writes the pile's count to the save.
        storage->OnCountChanged.Subscribe(this, &CampDumpBase::Storage_OnCountChanged);
        // The refilled pile is what was saved: the store keeps its value until the pile changes.
        ShowPile();
    }
    UpdateWorkerCountText();
    CheckBuyableNextWorker();
    for (int i = 0; i < _workerCount; ++i)
        SpawnWorker(i);
}

// Draws a gear from the pool at the given pose. Null without a gear template, so callers test the
// result.
CollectableItem* CampDumpBase::TakeGear(engine::Vec3 position, engine::Quat rotation) const {
    const CollectableItem* prefab = _gearPrefab.Get();
    if (!prefab)
        return nullptr;
    engine::GameObject& copy =
        engine::ObjectPool::Spawn(prefab->GetGameObject(), position, rotation);
    return copy.GetComponent<CollectableItem>();
}

void CampDumpBase::Storage_OnCountChanged() {
    if (const CollectableStorage* storage = _storage.Get())
        KeySave::SetInt(KeySave::dumpGearsInStorage, storage->Count());
    ShowPile();
}

void CampDumpBase::ShowPile() {
    const CollectableStorage* storage = _storage.Get();
    if (!storage)
        return;
    if (engine::GameObject* sign = _gearsMaxCountWidget.Get())
        sign->SetActive(storage->Count() >= std::max(1, _maxGearsPerWorker * _workerCount));
    CheckWorkersForExtract();
}

void CampDumpBase::CheckWorkersForExtract() {
    const CollectableStorage* storage = _storage.Get();
    // Gears still being extracted already claim their room. With 2 workers at 5 gears each the
    // limit is 10, so 8 on the pile and 2 under way start nothing more.
    if (!storage || storage->Count() + _extractInProgress >= _workerCount * _maxGearsPerWorker)
        return;
    for (CampDumpWorker* worker : Workers()) {
        if (worker->IsExtracting())
            continue;
        // Counted before the worker starts, so that its gear holds a place from the outset.
        ++_extractInProgress;
        engine::Ref<CampDumpBase> self(this);
        worker->ExtractGear([self](CampDumpWorker& done) {
            if (CampDumpBase* dump = self.Get())
                dump->OnWorkerExtractFinish(done);
        });
        return;
    }
}

void CampDumpBase::OnWorkerExtractFinish(CampDumpWorker& worker) {
    // The claim is dropped before the gear joins the pile, so the same gear is not counted both as
    // under way and as stored.
    --_extractInProgress;
    const engine::Transform& at = worker.GetTransform();
    CollectableStorage* storage = _storage.Get();
    if (CollectableItem* gear = TakeGear(at.Position(), at.Rotation()); gear && storage)
        storage->AddItemWithAnim(*gear, kGearJumpSeconds);
    // Asks again even if no gear was added, since the worker that just finished may have left room
    // for another extraction.
    CheckWorkersForExtract();
}

void CampDumpBase::UpdateWorkerCountText() {
    if (engine::Text* text = _workerCountText.Get())
        text->SetText(CountText(_workerCount, _maxWorkers));
}

void CampDumpBase::CheckBuyableNextWorker() {
    UnlockZone* zone = _buyWorkerZone.Get();
    if (!zone)
        return;
    if (_workerCount >= _maxWorkers) {
        zone->GetGameObject().SetActive(false);
        return;
    }
    // As the zone may call back after the dump is gone, its callbacks go through a Ref and then do
    // nothing.
    engine::Ref<CampDumpBase> self(this);
    zone->Initialize(
        GetNextCollectorPrice(),
        [self](int leftPrice) {
            if (CampDumpBase* dump = self.Get())
                dump->OnBuyPriceChange(leftPrice);
        },
        [self] {
            if (CampDumpBase* dump = self.Get())
                dump->OnWorkerBuy();
        });
}

int CampDumpBase::GetNextCollectorPrice() const {
    // A part-paid worker keeps its remaining price across visits; 0 means the next one starts at
    // the full price for the current crew.
    const int left = KeySave::GetInt(KeySave::campDumpWorkerUnlockLeftPrice);
    if (left != 0)
        return left;
    return GrowingPrice(_collectorPrice, _workerIncreasePrice, _workerCount);
}

void CampDumpBase::OnBuyPriceChange(int leftPrice) {
    KeySave::SetInt(KeySave::campDumpWorkerUnlockLeftPrice, leftPrice);
}

void CampDumpBase::OnWorkerBuy() {
    ++_workerCount;
    KeySave::SetInt(KeySave::dumpWorkers, _workerCount);
    UpdateWorkerCountText();
    // Reset before the zone is armed, because GetNextCollectorPrice prefers any remainder other
    // than 0 to a new price.
    KeySave::SetInt(KeySave::campDumpWorkerUnlockLeftPrice, 0);
    CheckBuyableNextWorker();
    SpawnWorker(_workerCount - 1);
}

void CampDumpBase::SpawnWorker(int pointId) {
    const CampDumpWorker* prefab = _workerPrefab.Get();
    // An index past the last point gives null instead of reading outside the list: with 3 points,
    // pointId 3 ends in the error line below.
    const engine::Transform* point =
        pointId < static_cast<int>(_workerPoints.size()) ? _workerPoints[pointId].Get() : nullptr;
    if (!prefab || !point) {
        engine::Log::Error("CampDumpBase \"" + GetGameObject().Name() +
                           "\": no worker template or no point " + std::to_string(pointId));
        return;
    }
    _workers.emplace_back(engine::Instantiate(*prefab, point->Position(), point->Rotation()));
    // The new worker is already in _workers here, so it can be picked at once, and the larger crew
    // may have raised the limit.
    CheckWorkersForExtract();
}
