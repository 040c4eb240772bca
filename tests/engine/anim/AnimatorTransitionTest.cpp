/*
 * Checks how an animator moves between states: by triggers and conditions, by exit time, by
 * cross-fade and by direct calls such as Play. Tests set parameters, step time in eighths of a
 * second and read the state back, so the expected values are exact sums. A condition takes effect
 * when a frame runs, while Play and CrossFade act at once. A step that takes a transition enters
 * the new state at time 0, and its time grows from the following step. The last tests cover time
 * scaling, unknown names and restarting.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using engine::Animator;

namespace {

class AnimatorTransitions : public AnimatorWorld {};

TEST_F(AnimatorTransitions, TriggerTakesItsTransitionOnceAndIsConsumed) {
    auto& a = MakeAnimator("Animators/Locomotion");
    a.SetTrigger("hit");
    StepEighths(1);
    EXPECT_EQ(State(a), "hit");
    // hit lasts 0.5 s and leaves by exit time; a trigger still set would send it straight back.
    StepEighths(4);
    EXPECT_EQ(State(a), "idle");
    StepEighths(8);
    EXPECT_EQ(State(a), "idle");

    // Setting the trigger by hash must behave like setting it by name, and the transition must
    // work a second time after being consumed.
    a.SetTrigger(Animator::StringToHash("hit"));
    StepEighths(1);
    EXPECT_EQ(State(a), "hit");
}

TEST_F(AnimatorTransitions, ResetTriggerCancelsIt) {
    auto& a = MakeAnimator("Animators/Locomotion");
    a.SetTrigger("hit");
    // Both calls come before any frame, so the trigger is gone by the time transitions are looked
    // at.
    a.ResetTrigger("hit");
    StepEighths(2);
    EXPECT_EQ(State(a), "idle");
}

TEST_F(AnimatorTransitions, TriggerSetDuringItsOwnStateWaitsUntilTheStateIsLeft) {
    auto& a = MakeAnimator("Animators/Locomotion");
    a.SetTrigger("hit");
    StepEighths(1);
    a.SetTrigger("hit");
    StepEighths(1);
    EXPECT_EQ(State(a), "hit");
    EXPECT_LT(a.GetCurrentStateInfo(0).normalizedTime, 0.5f) << "an Any transition restarted it";
    // Hit is entered at 0 in the first step and stands at 0.25 after the second. Three more steps
    // complete its 0.5 s and lead to idle. The step after that takes the waiting trigger, so hit
    // starts again at 0.
    StepEighths(3);  // hit ends and returns to idle, where the waiting trigger fires again
    StepEighths(1);
    EXPECT_EQ(State(a), "hit");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTransitions, ConditionsOnBoolFloatAndInt) {
    struct Case {
        const char* what;
        bool flag, armed;
        float f;
        int i;
        const char* state;
    };
    // The int rows show precedence as well as strictness. With i at 10, "greater than 10" fails
    // and the general iNotZero is taken; at 11 both hold and iBig wins. In the same way 3 gives
    // iThree rather than iNotZero, and 7 with armed set gives both.
    const Case cases[] = {
        {"nothing holds", false, false, 0, 0, "start"},
        {"bool ==", true, false, 0, 0, "flagOn"},
        {"float > is strict", false, false, 0.5f, 0, "start"},
        {"float >", false, false, 0.51f, 0, "fHigh"},
        {"float <", false, false, -0.6f, 0, "fLow"},
        {"int ==", false, false, 0, 3, "iThree"},
        {"int > is strict", false, false, 0, 10, "iNotZero"},
        {"int >", false, false, 0, 11, "iBig"},
        {"int < is strict", false, false, 0, -1, "iNotZero"},
        {"int <", false, false, 0, -2, "iNeg"},
        {"one of two conditions", false, true, 0, 0, "start"},
        {"both conditions", false, true, 0, 7, "both"},
    };
    for (const Case& c : cases) {
        // A fresh animator for each row, so that no state or parameter is left over from the row
        // before.
        auto& a = MakeAnimator("Animators/Conditions");
        a.SetBool("flag", c.flag);
        a.SetBool("armed", c.armed);
        a.SetFloat("f", c.f);
        a.SetInteger(Animator::StringToHash("i"), c.i);
        StepFrames(1);
        EXPECT_EQ(State(a), c.state) << c.what;
        // The int was set by hash and is read by name, the float the other way round. Both forms
        // must reach the same value, and taking a transition must not change it.
        EXPECT_EQ(a.GetInteger("i"), c.i);
        EXPECT_FLOAT_EQ(a.GetFloat(Animator::StringToHash("f")), c.f);
    }
}

TEST_F(AnimatorTransitions, ExitTimeWaitsForTheEndOfANonLoopingState) {
    auto& a = MakeAnimator("Animators/Locomotion");
    a.Play("hit");
    // Three steps are 0.375 s of a 0.5 s state, hence 0.75. The fourth reaches 1 and opens the
    // exit.
    StepEighths(3);
    EXPECT_EQ(State(a), "hit");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.75f);
    StepEighths(1);
    EXPECT_EQ(State(a), "idle");
}

TEST_F(AnimatorTransitions, ExitTimeBelowOneOfALoopingStateOpensOncePerPass) {
    auto& a = MakeAnimator("Animators/Locomotion");
    StepEighths(6);  // idle at 0.75: this pass's exit point has gone by
    a.SetBool("bored", true);
    // Idle is now at 1.25. The condition has held since 0.75, but the exit point at half of the
    // second pass is not reached until 1.5.
    StepEighths(4);
    EXPECT_EQ(State(a), "idle") << "left between exit points";
    StepEighths(2);  // 1.5: the next pass's exit point
    EXPECT_EQ(State(a), "fidget");
}

TEST_F(AnimatorTransitions, AnyStateTransitionLeavesEveryStateAndCutsACrossFade) {
    auto& a = MakeAnimator("Animators/Locomotion");
    a.SetBool("walk", true);
    StepEighths(1);
    ASSERT_TRUE(a.IsInTransition(0));
    // The fade into walk has only begun when the trigger is set. The Any transition drops the fade
    // and its target, leaving hit as the current state with no transition running.
    a.SetTrigger("hit");
    StepEighths(1);
    EXPECT_EQ(State(a), "hit");
    EXPECT_FALSE(a.IsInTransition(0));

    a.Play("fidget");
    a.SetTrigger("hit");
    StepEighths(1);
    EXPECT_EQ(State(a), "hit");
}

TEST_F(AnimatorTransitions, CrossFadeReportsProgressAndBothStates) {
    auto& a = MakeAnimator("Animators/Locomotion");
    a.SetBool("walk", true);
    StepEighths(1);  // the 0.5 s fade into walk starts
    EXPECT_EQ(State(a), "idle");
    EXPECT_EQ(a.GetNextStateInfo(0).name, "walk");
    EXPECT_FLOAT_EQ(a.GetTransitionProgress(0), 0);
    // Two steps add 0.25 s: half of the 0.5 s fade, a quarter of walk's 1 s, and idle goes from
    // 0.125 to 0.375. Both states keep running during the fade.
    StepEighths(2);
    EXPECT_FLOAT_EQ(a.GetTransitionProgress(0), 0.5f);
    EXPECT_FLOAT_EQ(a.GetNextStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.375f);
    StepEighths(2);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(State(a), "walk");
    // Walk keeps the time it gathered during the fade, four steps or 0.5 s, and is not restarted
    // when it becomes the current state.
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_TRUE(a.GetNextStateInfo(0).name.empty());

    // A fade asked for in code starts without waiting for a frame. Its 0.25 s are over after two
    // steps.
    a.CrossFade("hit", 0.25f);
    EXPECT_TRUE(a.IsInTransition(0));
    StepEighths(2);
    EXPECT_EQ(State(a), "hit");
}

TEST_F(AnimatorTransitions, PlayEntersAStateAtANormalisedTime) {
    auto& a = MakeAnimator("Animators/Locomotion");
    a.Play("walk", 0, 0.25f);
    // Read before any frame runs, so this shows that Play has already taken effect.
    auto info = a.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("walk"));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("walk"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 1);
    EXPECT_TRUE(info.loop);
    a.SetBool("walk", true);  // keeps walk from falling back to idle
    // Ten steps add 1.25 s to the starting 0.25.
    StepEighths(10);
    // Loops keep counting past 1.
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 1.5f);

    // At double speed two steps count as 0.5 s, taking 1.5 to 2.0. A negative speed holds the time
    // still instead of running it backwards.
    a.SetSpeed(2);
    StepEighths(2);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 2.0f);
    a.SetSpeed(-1);
    StepEighths(2);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 2.0f);
}

TEST_F(AnimatorTransitions, PlayOfAnUnknownStateWarnsOnceAndKeepsTheState) {
    auto& a = MakeAnimator("Animators/Locomotion");
    // Called twice to show that the warning is not repeated and that neither call disturbs the
    // current state.
    a.Play("run");
    a.Play("run");
    EXPECT_EQ(State(a), "idle");
    EXPECT_EQ(LogCount("no state 'run'"), 1);
}

TEST_F(AnimatorTransitions, UnscaledAnimatorRunsWhileTheTimeScaleIsZero) {
    auto& scaled = MakeAnimator("Animators/Locomotion", "Scaled");
    auto& unscaled = MakeAnimator("Animators/Locomotion", "Unscaled");
    unscaled.SetUnscaledTime(true);
    engine::Time::SetTimeScale(0);
    StepEighths(4);
    EXPECT_FLOAT_EQ(scaled.GetCurrentStateInfo(0).normalizedTime, 0);
    EXPECT_FLOAT_EQ(unscaled.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    // Half scale turns four steps into 0.25 s for the scaled animator, which had stood at 0. The
    // unscaled one adds the full 0.5 s to the 0.5 it had.
    engine::Time::SetTimeScale(0.5f);
    StepEighths(4);
    EXPECT_FLOAT_EQ(scaled.GetCurrentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(unscaled.GetCurrentStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTransitions, UnknownParameterWarnsOncePerControllerAndName) {
    auto& a = MakeAnimator("Animators/Locomotion");
    auto& b = MakeAnimator("Animators/Locomotion");
    a.SetBool("nope", true);
    b.SetBool("nope", true);
    // An unknown bool reads as false. Two writes on different animators and this read share one
    // warning, because both animators use the same controller.
    EXPECT_FALSE(a.GetBool("nope"));
    EXPECT_EQ(LogCount("no bool parameter 'nope'"), 1);
    EXPECT_TRUE(LogHas("Animators/Locomotion"));

    // The name exists with another type: nothing changes either.
    a.SetFloat("walk", 1);
    a.SetTrigger("walk");
    StepEighths(1);
    EXPECT_EQ(State(a), "idle");
    EXPECT_EQ(LogCount("no float parameter 'walk'"), 1);
    EXPECT_EQ(LogCount("no trigger parameter 'walk'"), 1);

    // A bare hash that matches nothing has no name to show, so the warning gives the number.
    a.SetInteger(12345, 1);
    EXPECT_EQ(LogCount("no int parameter with id 12345"), 1);
    // Misused parameters are warnings; none of the calls above may log an error.
    EXPECT_TRUE(errorLines.empty());
}

TEST_F(AnimatorTransitions, ActivationStartsTheControllerAfresh) {
    auto& a = MakeAnimator("Animators/Locomotion");
    a.SetBool("walk", true);
    a.SetTrigger("hit");
    StepEighths(3);
    // Deactivating discards the run: on return the state, its time and the parameters are back at
    // their defaults, with no frame needed.
    a.GetGameObject().SetActive(false);
    StepEighths(3);
    a.GetGameObject().SetActive(true);
    EXPECT_EQ(State(a), "idle");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0);
    EXPECT_FALSE(a.GetBool("walk"));
    StepEighths(1);
    EXPECT_EQ(State(a), "idle") << "the trigger survived the restart";

    // Disabling the component just stops the clock. The 0.125 is the single step taken since the
    // restart, and two more steps must not add to it.
    a.SetEnabled(false);
    StepEighths(2);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.125f) << "a disabled animator ran";
}

}  // namespace
