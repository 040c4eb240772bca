// Enemies of the shipped templates walk to a collector and strike it.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace {

class EnemyStrike : public EnemyWorld {};

TEST_F(EnemyStrike, ASimpleEnemyWalksToTheCollectorAndStrikesIt) {
    LoadRaid(EnemyAt("Enemy", {0, 0, 8}));
    Enemy& enemy = EnemyNamed("Enemy");
    std::vector<float> healths;
    // Subscribed before the raid starts, so no strike is missed.
    leaderCollector->OnChangeHealth.Subscribe([&](float h) { healths.push_back(h); });
    game->StartGame();
    // The enemy begins 8 units away, and these four seconds have to cover both its walk and a
    // first strike.
    StepSeconds(4);
    EXPECT_TRUE(enemy.Moving());
    EXPECT_FALSE(healths.empty());
    // These figures are printed for reading and decide nothing; the two checks above do.
    std::printf("distance %f strikes %zu\n",
                engine::math::Distance(enemy.GetTransform().Position(),
                                       leaderCollector->GetTransform().Position()),
                healths.size());
}

}  // namespace
