#pragma once
// SoldierManager: creates the raid's soldiers from the saved count "aliveSoldiers" in an arc
// 4 units behind the column's leader (the first Collector on or below the manager), from -45
// towards +45 degrees. A recruit hired on the start menu joins the arc before the raid starts.
// It also counts the enemies the soldiers' bullets have killed.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/civilians/Collector.h"
#include "game/core/KeySave.h"
#include "game/core/Singleton.h"
#include "game/defenders/Soldier.h"

class SoldierManager : public Singleton<SoldierManager> {
    ENGINE_COMPONENT(SoldierManager)
public:
    static constexpr float kArcDistance = 4;
    static constexpr int kArcDegrees = 90;
    static_assert(KeySave::kMostSoldiers == kArcDegrees + 1, "one soldier per degree of arc");

    void Fields(engine::FieldVisitor& v) override {
        Singleton::Fields(v);
        v("_soldierPrefab", _soldierPrefab);
    }

    // The angle of soldier i of n: 0 for one soldier, else i times 90 / (n - 1) in whole
    // degrees, less 45.
    static float ArcAngle(int index, int count);

    // Every soldier created for this raid, dead ones included, in creation order.
    const std::vector<engine::Ref<Soldier>>& Soldiers() const { return _soldiers; }
    // One more soldier; before the raid the arc is laid out again for the new count.
    void AddSoldier();

    int Kills() const { return _kills; }
    void OnSoldierKill() { ++_kills; }

protected:
    void Awake() override;

private:
    engine::Ref<Soldier> _soldierPrefab;
    std::vector<engine::Ref<Soldier>> _soldiers;
    engine::Ref<Collector> _leader;
    int _kills = 0;

    engine::Vec3 ArcPosition(const Collector& leader, int index, int count) const;
    bool SpawnSoldier(int index, int count);
};
