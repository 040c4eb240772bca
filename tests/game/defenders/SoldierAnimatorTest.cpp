/*
 * Runs a squad of one soldier and checks what reaches its animator: the walk flag and the two
 * direction inputs while it moves, then the death id and the layer weight right after a fatal hit.
 */
#include "engine/anim/Animator.h"
#include "game/defenders/SoldierAnimator.h"
#include "tests/game/defenders/DefenderWorld.h"

namespace {

class SoldierAnimatorTest : public DefenderWorld {};

TEST_F(SoldierAnimatorTest, WalksAndDiesInItsParameters) {
    LoadSquad(1, EnemyAt("Enemy", {20, 0, 20}, R"("_startMoveDistance": 0, "_hp": 100000)"));
    Soldier& soldier = SoldierAt(0);
    auto& animator = *soldier.GetComponentInChildren<engine::Animator>();
    game->StartGame();
    StepFrames(10);
    EXPECT_TRUE(animator.GetBool("move")) << "four behind its collector, it walks";
    // The soldier faces the enemy while it walks to the collector ahead.
    const float side = animator.GetFloat("InputHorizontal");
    const float ahead = animator.GetFloat("InputVertical");
    // Both inputs are parts of one walking direction of length 1, so their squares add up to 1
    // whichever way the soldier faces.
    EXPECT_NEAR(side * side + ahead * ahead, 1, 0.05f);
    EXPECT_LT(side, 0) << "the collector lies to its left";

    soldier.EnemyHit(*Find("Enemy").GetComponent<Enemy>(), 1000, false);
    const int deathId = animator.GetInteger("deathId");
    EXPECT_TRUE(deathId == 0 || deathId == 1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0);
}

}  // namespace
