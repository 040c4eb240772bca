#pragma once
// CollectorManager: creates the raid's column. The leader is placed in the scene by hand, on or
// below the manager; at creation the manager adds the saved number of extra collectors
// ("aliveCollectors") evenly on a circle of radius 2 around it, the first directly behind.
#include <vector>

#include "engine/core/Ref.h"
#include "game/civilians/Collector.h"
#include "game/core/Singleton.h"

class CollectorManager : public Singleton<CollectorManager> {
    ENGINE_COMPONENT(CollectorManager)
public:
    static constexpr float kCircleRadius = 2;

    void Fields(engine::FieldVisitor& v) override {
        Singleton::Fields(v);
        v("_collectorPrefab", _collectorPrefab);
    }

    // The living collectors, the leader first.
    std::vector<Collector*> AliveCollectors() const;
    void DieCollector(Collector& collector);

protected:
    void Awake() override;

private:
    engine::Ref<Collector> _collectorPrefab;
    std::vector<engine::Ref<Collector>> _aliveCollectors;

    void SpawnCircle(const Collector& leader, int count);
    // The nearest living collector takes it; a manager replaced by a newer one stays out.
    void CollectableItem_OnLanded(CollectableItem& item, engine::Vec3 point);
};
