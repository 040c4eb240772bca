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
        std::string text = R"({"objects": [
  {"name": "Game", "components": [{"type": "Game"}]},
  {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
  {"name": "Particles", "components": [{"type": "Particles", "fields": {
    "_enemyMaceHit": {"template": "Prefabs/Effects/EnemyMaceHit"},
    "_enemyMaceDie": {"template": "Prefabs/Effects/EnemyMaceDie"},
    "_enemyBlob": {"template": "Prefabs/Effects/EnemyBlob"},
    "_explosion": {"template": "Prefabs/Effects/Explosion"},
    "_bulletImpact": {"template": "Prefabs/Effects/BulletImpact"},
    "_bulletBloodImpact": {"template": "Prefabs/Effects/BulletBloodImpact"}}}]},
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"_size": [60, 1, 60]}},
                  {"type": "NavMeshSource", "fields": {"_size": [60, 1, 60]}}]},
  {"name": "Collectors", "position": )" +
                           Vec(leader) + R"(,
   "components": [{"type": "CollectorManager",
                   "fields": {"_collectorPrefab": {"template": "Prefabs/Collector"}}},
                  {"type": "SoldierManager",
                   "fields": {"_soldierPrefab": {"template": ")" +
                           soldierTemplate + R"("}}}],
   "children": [{"template": "Prefabs/Collector", "name": "Leader"}]})" +
                           (objects.empty() ? "" : ",\n" + objects) + "]}";
        LoadSceneText(text);
        game = Game::Instance();
        balance = GameBalance::Instance();
        leaderCollector = Find("Collectors/Leader").GetComponent<Collector>();
        manager = SoldierManager::Instance();
        StepFrames(1);
    }

    Soldier& SoldierAt(int index) {
        return *manager->Soldiers().at(static_cast<size_t>(index)).Get();
    }

    SoldierManager* manager = nullptr;
};
