#pragma once
// A raid for soldier tests: flat ground with a navigation mesh, the raid's registries, the effect
// spawner, the column's leader at `leader` and, on the same "Collectors" object, the soldier
// manager with the game's soldier template. Enemies and other objects come as scene text.
#include <string>

#include "engine/core/Time.h"
#include "game/core/KeySave.h"
#include "game/defenders/Soldier.h"
#include "game/defenders/SoldierManager.h"
#include "tests/game/enemies/EnemyWorld.h"

class DefenderWorld : public EnemyWorld {
protected:
    // "aliveSoldiers" is saved as `soldiers` first; the first frame has run when it returns.
    void LoadSquad(int soldiers, const std::string& objects = "", engine::Vec3 leader = {0, 0, 0},
                   const std::string& soldierTemplate = "Prefabs/Defenders/Soldier") {
        KeySave::SetInt(KeySave::aliveSoldiers, soldiers);
        const std::string squad = R"(, {"type": "SoldierManager", "fields": {"_soldierPrefab":
                                         {"template": ")" +
                                  soldierTemplate + R"("}}})";
        LoadRaidText(RaidText(objects, leader, squad));
        manager = SoldierManager::Instance();
    }

    Soldier& SoldierAt(int index) {
        return *manager->Soldiers().at(static_cast<size_t>(index)).Get();
    }

    SoldierManager* manager = nullptr;
};
