#include "engine/anim/AnimatorPose.h"

#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using engine::AnimatorPose;
using engine::StatePose;

TEST(AnimatorPoseEvaluate, ShapesTheStateOverItsNormalisedTime) {
    StatePose run{"run", 0.2f, 2, 10, 12, 0, 0};
    StatePose death{"death", 0, 1, 0, 0, 90, 0.1f};
    const struct {
        const StatePose& pose;
        float t;
        float height;
        float pitch;
        float roll;
    } cases[] = {
        {run, 0, 0, 12, 0},          // lean holds from the start
        {run, 0.25f, 0.2f, 12, 10},  // top of the first bounce, sway at its widest
        {run, 0.5f, 0, 12, 0},       // feet down between the bounces
        {run, 1.75f, 0.2f, 12, -10}, {death, 0, 0, 0, 0},
        {death, 1, -0.1f, 90, 0},  // down and sunk at the end of the first pass
        {death, 3, -0.1f, 90, 0},  // and staying there
    };
    for (const auto& c : cases) {
        const AnimatorPose::Offset o = AnimatorPose::Evaluate(c.pose, c.t);
        EXPECT_NEAR(o.height, c.height, 1e-4f) << c.pose.state << " at " << c.t;
        EXPECT_NEAR(o.pitch, c.pitch, 1e-3f) << c.pose.state << " at " << c.t;
        EXPECT_NEAR(o.roll, c.roll, 1e-3f) << c.pose.state << " at " << c.t;
    }
}

TEST_F(AnimatorWorld, PoseFollowsTheStatesAndBlendsThroughCrossFades) {
    engine::Animator& animator = MakeAnimator("Animators/Locomotion");
    auto& pose = animator.GetGameObject().AddComponent<AnimatorPose>();
    pose.SetPoses({{"walk", 0, 1, 0, 20, 0, 0}});
    engine::Transform& model = animator.GetTransform();
    model.SetLocalPosition({0, 0.5f, 0});
    // Rest is taken when the pose wakes; this one woke at the origin.
    StepEighths(1);
    EXPECT_NEAR(engine::math::EulerAngles(model.LocalRotation()).x, 0, 1e-3f);

    animator.SetBool("walk", true);
    StepEighths(2);  // a quarter into the half-second cross-fade: halfway blended
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_NEAR(engine::math::EulerAngles(model.LocalRotation()).x,
                20 * animator.GetTransitionProgress(0), 0.5f);
    StepEighths(4);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_NEAR(engine::math::EulerAngles(model.LocalRotation()).x, 20, 1e-3f);
    EXPECT_NEAR(model.LocalPosition().y, 0, 1e-5f);
}
