// Enemies of the shipped templates walk to a collector and strike it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace {

// The shipped enemy's strike: reach, cooldown and damage of its template; the collector's
// maximum hit points.
constexpr float kReach = 1.6f;
constexpr double kCooldown = 0.9;
constexpr float kDamage = 14;
constexpr float kCollectorHp = 100;

class EnemyStrike : public EnemyWorld {
protected:
    float Gap(const Enemy& enemy) const {
        return engine::math::Distance(enemy.GetTransform().Position(),
                                      leaderCollector->GetTransform().Position());
    }
};

TEST_F(EnemyStrike, ASimpleEnemyWalksToTheCollectorAndStrikesItOncePerCooldown) {
    LoadRaid(EnemyAt("Enemy", {0, 0, 8}));
    Enemy& enemy = EnemyNamed("Enemy");
    const engine::Animator& animator = *Find("Enemy/Model").GetComponent<engine::Animator>();
    std::vector<float> healths;
    std::vector<double> strikes;
    leaderCollector->OnChangeHealth.Subscribe([&](float h) { healths.push_back(h); });
    enemy.OnAttack.Subscribe([&] { strikes.push_back(engine::Time::Seconds()); });
    game->StartGame();

    // The strike check sees the positions the agents left at the end of the frame before.
    float gapBefore = Gap(enemy);
    bool walked = false;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        const size_t struck = strikes.size();
        StepFrames(1);
        walked |= animator.GetBool("walk");
        if (struck == 0 && strikes.size() == 1) {
            EXPECT_LT(gapBefore, kReach) << "in reach";
            EXPECT_FALSE(animator.GetBool("walk")) << "it stands to strike";
        } else if (struck == 0) {
            EXPECT_GE(gapBefore, kReach) << "the first strike lands as the target comes in reach";
        }
        gapBefore = Gap(enemy);
    }
    EXPECT_TRUE(walked);
    EXPECT_TRUE(enemy.Moving());
    EXPECT_EQ(enemy.CurrentState(), Enemy::State::attack);

    ASSERT_GE(strikes.size(), 3u);
    for (size_t i = 1; i < strikes.size(); ++i) {
        // Counted in whole frames: the cooldown, rounded up to the next frame at most.
        const double gap = strikes[i] - strikes[i - 1];
        EXPECT_GE(gap, kCooldown - 1e-4) << i;
        EXPECT_LE(gap, kCooldown + kFrame + 1e-4) << i;
    }
    ASSERT_EQ(healths.size(), strikes.size()) << "one hit per strike";
    for (size_t i = 0; i < healths.size(); ++i)
        EXPECT_NEAR(healths[i], 1 - kDamage * static_cast<float>(i + 1) / kCollectorHp, 1e-5f)
            << "strike " << i + 1;
}

// A target that steps out of reach just after a strike began: the enemy keeps standing for the
// strike's half second of real time, then walks after it.
TEST_F(EnemyStrike, AnEnemyStandsThroughItsHalfSecondStrikeBeforeWalkingAgain) {
    LoadRaid(EnemyAt("Enemy", {0, 0, 1.2f}));
    Enemy& enemy = EnemyNamed("Enemy");
    double struck = -1;
    std::vector<double> starts;
    enemy.OnAttack.Subscribe([&] {
        if (struck < 0)
            struck = engine::Time::UnscaledSeconds();
    });
    game->StartGame();
    for (int frame = 0; frame < 60 && struck < 0; ++frame)
        StepFrames(1);
    ASSERT_GE(struck, 0);
    enemy.OnStartMove.Subscribe([&] { starts.push_back(engine::Time::UnscaledSeconds()); });
    leaderCollector->Agent()->Warp({0, 0, -6});
    // Slowed game time does not stretch the strike.
    engine::Time::SetTimeScale(0.5f);
    const engine::Vec3 standing = enemy.GetTransform().Position();
    StepSeconds(Enemy::kAttackingSeconds - 2 * kFrame);
    EXPECT_TRUE(starts.empty()) << "still striking";
    EXPECT_EQ(enemy.CurrentState(), Enemy::State::attack);
    EXPECT_NEAR(engine::math::Distance(enemy.GetTransform().Position(), standing), 0, 1e-4f);

    StepSeconds(4 * kFrame);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_GE(starts[0] - struck, Enemy::kAttackingSeconds - 1e-4);
    EXPECT_EQ(enemy.CurrentState(), Enemy::State::move);
    StepSeconds(0.5f);
    EXPECT_GT(engine::math::Distance(enemy.GetTransform().Position(), standing), 0.2f)
        << "walking after the target";
}

}  // namespace
