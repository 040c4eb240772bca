/*
 * Places soldiers on an arc behind the leading collector: Awake finds the leader and creates the
 * saved number, and AddSoldier adds one later. Both go through SpawnSoldier, which appends to
 * _soldiers, so a soldier's index there is also its slot in the arc.
 */
#include "game/defenders/SoldierManager.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/Game.h"
#include "game/core/KeySave.h"

float SoldierManager::ArcAngle(int index, int count) {
    if (count == 1)
        return 0;
    // Whole-number division: for 8 soldiers the step is 90 / 7 = 12, so the angles run from -45 to
    // 12 * 7 - 45 = 39. A single soldier is handled above, as count - 1 would be zero here.
    const int step = kArcDegrees / (count - 1);
    return static_cast<float>(step * index - kArcDegrees / 2);
}

void SoldierManager::Awake() {
    _soldiers.clear();
    _leader = GetComponentInChildren<Collector>(true);
    if (!_leader) {
        engine::Log::Error("SoldierManager '" + Name() + "' has no leader collector; no soldiers");
        return;
    }
    const int count = KeySave::GetCount(KeySave::aliveSoldiers, KeySave::kMostSoldiers);
    for (int i = 0; i < count; ++i) {
        // A missing template would fail for the rest as well, so one error line is enough.
        if (!SpawnSoldier(i, count))
            return;
    }
}

engine::Vec3 SoldierManager::ArcPosition(const Collector& leader, int index, int count) const {
    const engine::Transform& lead = leader.GetTransform();
    const engine::Vec3 direction =
        engine::math::AngleAxis(ArcAngle(index, count), engine::math::kUp) * lead.Forward();
    return lead.Position() - kArcDistance * direction;
}

bool SoldierManager::SpawnSoldier(int index, int count) {
    const Soldier* prefab = _soldierPrefab.Get();
    const Collector* leader = _leader.Get();
    if (!prefab || !leader) {
        engine::Log::Error("SoldierManager '" + Name() + "' has no soldier template");
        return false;
    }
    Soldier& soldier = engine::Instantiate(*prefab, ArcPosition(*leader, index, count),
                                           leader->GetTransform().Rotation(), &GetTransform());
    _soldiers.emplace_back(soldier);
    return true;
}

void SoldierManager::AddSoldier() {
    const Collector* leader = _leader.Get();
    if (!leader) {
        engine::Log::Error("SoldierManager '" + Name() + "' has no leader collector");
        return;
    }
    const int count = static_cast<int>(_soldiers.size()) + 1;
    const Game* game = Game::Instance();
    if (!game || game->GameState() == Game::State::menu) {
        // The newcomer takes the last slot, so only the others move: growing from 3 to 4 changes
        // the angles -45, 0, 45 to -45, -15, 15 and leaves 45 free.
        for (int i = 0; i + 1 < count; ++i) {
            Soldier* soldier = _soldiers[static_cast<size_t>(i)].Get();
            if (!soldier)
                continue;
            const engine::Vec3 position = ArcPosition(*leader, i, count);
            soldier->GetTransform().SetPosition(position);
            if (engine::NavMeshAgent* agent = soldier->Agent(); agent && agent->IsOnNavMesh())
                agent->Warp(position);
        }
    }
    SpawnSoldier(count - 1, count);
}
