/*
 * Checks that an enemy's move, stop and attack events reach the animator on its Model child. Each
 * case raises its events by hand in order, runs one frame, then compares the walk flag and the hit
 * state with the expected values. SetUp loads the scene and keeps borrowed pointers to the enemy
 * and its animator for the test body.
 */
#include "game/enemies/EnemyAnimator.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace {

enum class Raised { startMove, stopMove, attack };

struct FeedCase {
    const char* name;
    std::vector<Raised> events;
    bool walk;
    bool hit;
};

class EnemyAnimatorFeed : public EnemyWorld, public ::testing::WithParamInterface<FeedCase> {
protected:
    // The shipped enemy, its game not started, so only the test raises its events.
    void SetUp() override {
        LoadRaid(EnemyAt("Enemy", {0, 0, 20}));
        enemy = &EnemyNamed("Enemy");
        animator = Find("Enemy/Model").GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
    }
    // The next state counts too, because one frame after the event the animator may still be
    // blending into hit.
    bool PlaysHit() const {
        return animator->GetCurrentStateInfo(0).IsName("hit") ||
               animator->GetNextStateInfo(0).IsName("hit");
    }

    Enemy* enemy = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_P(EnemyAnimatorFeed, WalkFollowsMoveAndStopAndHitFollowsTheStrike) {
    const FeedCase& c = GetParam();
    ASSERT_FALSE(animator->GetBool("walk"));
    for (Raised event : c.events) {
        switch (event) {
            case Raised::startMove:
                enemy->OnStartMove.Raise();
                break;
            case Raised::stopMove:
                enemy->OnStopMove.Raise();
                break;
            case Raised::attack:
                enemy->OnAttack.Raise();
                break;
        }
    }
    StepFrames(1);
    EXPECT_EQ(animator->GetBool("walk"), c.walk);
    EXPECT_EQ(PlaysHit(), c.hit);
}

// StopMove raises startMove first: walk is false at rest, so stopMove alone would pass even if
// nothing listened to it.
INSTANTIATE_TEST_SUITE_P(
    Events, EnemyAnimatorFeed,
    ::testing::Values(FeedCase{"StartMove", {Raised::startMove}, true, false},
                      FeedCase{"StopMove", {Raised::startMove, Raised::stopMove}, false, false},
                      FeedCase{"Attack", {Raised::attack}, false, true},
                      FeedCase{
                          "AttackWhileWalking", {Raised::startMove, Raised::attack}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
