/*
 * Builds the column when the manager wakes and keeps the list of its living members. The leader
 * enters the list first, then the copies set around it; a dying collector takes itself off through
 * DieCollector. The same list decides who receives an item that has landed.
 */
#include "game/civilians/CollectorManager.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Transform.h"
#include "game/core/Closer.h"
#include "game/core/KeySave.h"
#include "game/pickups/CollectableItem.h"

void CollectorManager::Awake() {
    CollectableItem::OnLanded.Subscribe(this, &CollectorManager::CollectableItem_OnLanded);
    _aliveCollectors.clear();
    Collector* leader = GetComponentInChildren<Collector>(true);
    if (!leader) {
        engine::Log::Error("CollectorManager '" + engine::CutForMessage(Name()) +
                           "' has no leader collector");
        return;
    }
    _aliveCollectors.emplace_back(leader);
    SpawnCircle(*leader, KeySave::GetCount(KeySave::aliveCollectors, KeySave::kMostCollectors));
}

void CollectorManager::SpawnCircle(const Collector& leader, int count) {
    const Collector* prefab = _collectorPrefab.Get();
    if (count > 0 && !prefab) {
        engine::Log::Error("CollectorManager '" + engine::CutForMessage(Name()) +
                           "' has no collector template");
        return;
    }
    const engine::Transform& lead = leader.GetTransform();
    for (int i = 0; i < count; ++i) {
        // The division is done in floats, so counts that don't divide 360 still spread evenly.
        // Four copies stand at 0, 90, 180 and 270 degrees; with a count of 0 the loop never gets
        // here.
        const float angle = 360.0f / static_cast<float>(count) * static_cast<float>(i);
        const engine::Vec3 direction =
            engine::math::AngleAxis(angle, engine::math::kUp) * lead.Forward();
        Collector& copy = engine::Instantiate(*prefab, lead.Position() - kCircleRadius * direction,
                                              lead.Rotation(), &GetTransform());
        _aliveCollectors.emplace_back(copy);
    }
}

std::vector<Collector*> CollectorManager::AliveCollectors() const {
    std::vector<Collector*> alive;
    for (const auto& entry : _aliveCollectors) {
        if (Collector* collector = entry.Get())
            alive.push_back(collector);
    }
    return alive;
}

// Collector::Die calls this while the body still exists for some seconds, so its reference would
// not yet read as null and the dead collector could still be handed items. A collector not in the
// list is ignored.
void CollectorManager::DieCollector(Collector& collector) {
    auto it = std::find(_aliveCollectors.begin(), _aliveCollectors.end(), &collector);
    if (it != _aliveCollectors.end())
        _aliveCollectors.erase(it);
}

void CollectorManager::CollectableItem_OnLanded(CollectableItem& item, engine::Vec3 point) {
    if (Instance() != this)
        return;
    if (Collector* nearest = Closer::GetClosest(AliveCollectors(), point))
        nearest->TakeLandedItem(item);
}
