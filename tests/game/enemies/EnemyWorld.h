#pragma once
// A small raid for enemy tests: flat ground with a navigation mesh, the raid's registries, the
// effect spawner, and one collector (the leader, from the game's own template) standing at
// `leader`. Enemies come as scene text: template instances or objects built in the test.
#include <string>

#include "engine/core/GameObject.h"
#include "game/civilians/Collector.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/enemies/Enemy.h"
#include "tests/game/civilians/RaidWorld.h"

class EnemyWorld : public RaidWorld {
public:
    static std::string Vec(engine::Vec3 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
               "]";
    }

protected:
    // An instance of an enemy template at `position`, with extra fields for its Enemy component
    // (JSON members without braces, e.g. "\"_hp\": 3").
    static std::string EnemyAt(const std::string& name, engine::Vec3 position,
                               const std::string& enemyFields = "",
                               const std::string& templ = "Prefabs/Enemies/Enemy",
                               const std::string& type = "Enemy") {
        std::string overrides;
        if (!enemyFields.empty())
            overrides = R"(, "overrides": {"": {")" + type + R"(": {)" + enemyFields + "}}}";
        return R"({"template": ")" + templ + R"(", "name": ")" + name + R"(", "position": )" +
               Vec(position) + overrides + "}";
    }

    // The raid around `objects` (comma-separated scene objects, may be empty); the first frame
    // has run when it returns, so everything has registered.
    void LoadRaid(const std::string& objects, engine::Vec3 leader = {0, 0, 0}) {
        LoadRaidText(RaidText(objects, leader));
    }

    // The raid's scene text; `collectorsComponents` are more components (comma-led JSON) on the
    // "Collectors" object beside its manager.
    static std::string RaidText(const std::string& objects, engine::Vec3 leader,
                                const std::string& collectorsComponents = "") {
        return R"({"objects": [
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
                   "fields": {"_collectorPrefab": {"template": "Prefabs/Collector"}}})" +
               collectorsComponents + R"(],
   "children": [{"template": "Prefabs/Collector", "name": "Leader"}]})" +
               (objects.empty() ? "" : ",\n" + objects) + "]}";
    }

    void LoadRaidText(const std::string& text) {
        LoadSceneText(text);
        game = Game::Instance();
        balance = GameBalance::Instance();
        leaderCollector = Find("Collectors/Leader").GetComponent<Collector>();
        StepFrames(1);
    }

    Enemy& EnemyNamed(std::string_view path) { return *Find(path).GetComponent<Enemy>(); }

    Game* game = nullptr;
    GameBalance* balance = nullptr;
    Collector* leaderCollector = nullptr;
};
