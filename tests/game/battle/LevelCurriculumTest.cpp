// The levels bring in one thing at a time: the first teaches aiming alone, the next ones add
// barriers with cars and the ambulance, vomiting enemies, bosses and barrier cars, in that order.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/VomitEnemy.h"
#include "game/world/Barrier.h"
#include "game/world/DestroyableCar.h"
#include "game/world/DestroyableCarAsBarrier.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class LevelCurriculum : public RaidWorld {
protected:
    // What the loaded level holds, by the names of the table below.
    std::map<std::string, bool> Features() {
        std::map<std::string, bool> has;
        for (Barrier* barrier : engine::SceneManager::FindObjectsOfType<Barrier>()) {
            const bool car = barrier->GetComponentInChildren<DestroyableCarAsBarrier>(true);
            has[car ? "barrier car" : "barrier"] = true;
        }
        for (DestroyableCar* car : engine::SceneManager::FindObjectsOfType<DestroyableCar>()) {
            if (!car->GetComponentInParent<Barrier>())
                has[car->SpawnsHealth() ? "ambulance" : "car"] = true;
        }
        for (Enemy* enemy : engine::SceneManager::FindObjectsOfType<Enemy>()) {
            has["enemy"] = true;
            if (dynamic_cast<VomitEnemy*>(enemy))
                has["vomiting enemy"] = true;
            if (enemy->Type() == Enemy::EnemyType::boss)
                has["boss"] = true;
        }
        return has;
    }
};

TEST_F(LevelCurriculum, EachThingFirstComesInItsOwnLevel) {
    const std::map<std::string, std::string> firstIn = {
        {"enemy", "level_01"},       {"barrier", "level_02"},        {"car", "level_02"},
        {"ambulance", "level_02"},   {"vomiting enemy", "level_03"}, {"boss", "level_04"},
        {"barrier car", "level_05"},
    };
    std::map<std::string, std::string> seenFirst;
    for (const char* level : {"level_01", "level_02", "level_03", "level_04", "level_05",
                              "level_06", "level_07", "level_08", "level_09", "level_10"}) {
        LoadLevel(level);
        for (const auto& [feature, present] : Features()) {
            if (present && !seenFirst.count(feature))
                seenFirst[feature] = level;
        }
    }
    EXPECT_EQ(seenFirst, firstIn);
}

}  // namespace
