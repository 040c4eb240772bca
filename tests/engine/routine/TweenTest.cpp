/*
 * Follows tweens through their life: delay, start, loops, completion, and the ways to end or
 * restart one early. Start values are read when the delay ends rather than when the tween is made,
 * and completion is reported once, after the last loop or on a kill that asks for it. Targets that
 * are destroyed and scene loads end tweens without that report. Most checks step to a frame just
 * before or at a boundary, using linear easing so that the expected value is simple arithmetic.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Tweens.h"
#include "tests/support/TestWorld.h"

using engine::Ease;
using engine::LoopType;
using engine::Transform;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vec3;

namespace {

class TweenTest : public TestWorld {
protected:
    Transform& MakeTransform(const std::string& name, Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent).GetTransform();
    }
};

// Both loop types run two 1 s cycles. At 1.25 s the second cycle is a quarter done: Restart reads
// 0.25 again, while Yoyo is on its way back at 0.75 and so ends at 0.
TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnceAfterTheLast) {
    struct Case {
        LoopType type;
        float at1_25s;
        float atEnd;
    } cases[] = {{LoopType::Restart, 0.25f, 1}, {LoopType::Yoyo, 0.75f, 0}};
    for (const Case& c : cases) {
        // Starts outside the 0 to 1 range, so a setter that was never called can't pass for a
        // result.
        float value = -1;
        int completions = 0;
        // No object is given, so nothing but its own loops ends this tween.
        Tweens::Float(nullptr, 0, 1, 1, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        StepFrames(75);
        EXPECT_NEAR(value, c.at1_25s, 1e-4f);
        // Frame 119, one short of the 2 s total, so completion must still be pending.
        StepFrames(44);
        EXPECT_EQ(completions, 0);
        StepFrames(1);
        EXPECT_EQ(value, c.atEnd);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    float value = -1;
    bool completed = false;
    TweenHandle h = Tweens::Float(nullptr, 0, 1, 1, [&](float v) { value = v; })
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { completed = true; });
    // Ten is an even number of cycles, so the next one runs forward again and 0.25 is expected.
    // The wider tolerance allows for rounding over 615 steps.
    StepFrames(60 * 10 + 15);  // ten cycles, then a quarter of a forward one
    EXPECT_TRUE(Tweens::IsActive(h));
    EXPECT_FALSE(completed);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
}

TEST_F(TweenTest, StartValuesAndSpeedAreReadWhenTheDelayEnds) {
    Transform& t = MakeTransform("Target");
    bool done = false;
    // With SetSpeedBased the last number is a speed, and the duration follows from the distance
    // found when the tween starts.
    Tweens::Move(t, {6, 0, 0}, 3)  // 3 units per second
        .SetSpeedBased()
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    StepFrames(10);
    EXPECT_EQ(t.Position(), Vec3(0));
    t.SetPosition({3, 0, 0});  // moved during the delay: 3 units left, so 1 s
    // Completes the 30 frames of delay, so the tween is about to leave from x = 3.
    StepFrames(20);
    EXPECT_NEAR(t.Position().x, 3, 1e-4f);
    // Half a second at 3 units per second adds 1.5. Had the start been read at creation, the tween
    // would begin at 0 and need 2 s.
    StepFrames(30);
    EXPECT_NEAR(t.Position().x, 4.5f, 1e-3f);
    // One frame short of the full second after the delay.
    StepFrames(29);
    EXPECT_FALSE(done);
    StepFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.Position(), Vec3(6, 0, 0));
}

TEST_F(TweenTest, KillStopsWhereItIsUnlessAskedToComplete) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "plain");
        Transform& t = MakeTransform("Target");
        int completions = 0;
        TweenHandle h =
            Tweens::Move(t, {2, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        // Half way: x is 1 of 2.
        StepFrames(30);
        Tweens::Kill(h, complete);
        EXPECT_FALSE(Tweens::IsActive(h));
        // Read after the kill, so in the plain case the later comparison shows that the tween no
        // longer moves its target.
        Vec3 expected = complete ? Vec3(2, 0, 0) : t.Position();
        EXPECT_EQ(completions, complete ? 1 : 0);
        StepFrames(60);
        EXPECT_EQ(t.Position(), expected);
        EXPECT_EQ(completions, complete ? 1 : 0);
        if (!complete) {
            EXPECT_NEAR(expected.x, 1, 1e-3f);
        }
        // Asks for completion this time, so in the plain case a tween that could be ended twice
        // would raise the count from 0 to 1.
        Tweens::Kill(h, true);  // an ended tween stays ended
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

// The tween is killed 10 frames into a 60-frame delay, before it has read a start value, and must
// still put its end value in place.
TEST_F(TweenTest, KillWithCompleteBeforeTheStartJumpsToTheEnd) {
    Transform& t = MakeTransform("Target");
    TweenHandle h = Tweens::Move(t, {2, 0, 0}, 1).SetDelay(1);
    StepFrames(10);
    Tweens::Kill(h, true);
    EXPECT_EQ(t.Position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, RewindReturnsToTheStartAndReplaysTheDelay) {
    Transform& t = MakeTransform("Target");
    t.SetPosition({1, 0, 0});
    int completions = 0;
    TweenHandle h =
        Tweens::Move(t, {3, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    // 30 frames of delay and 30 of movement: half way from 1 to 3.
    StepFrames(60);
    EXPECT_NEAR(t.Position().x, 2, 1e-3f);
    t.SetPosition({9, 9, 9});  // rewinding goes back to the values read at the start
    Tweens::Rewind(h);
    // Rewind moves the target at once, without waiting for a step.
    EXPECT_EQ(t.Position(), Vec3(1, 0, 0));
    EXPECT_TRUE(Tweens::IsActive(h));
    // These 30 frames are spent in the delay again, so x is still 1; the next two groups of 30
    // bring it to 2 and then 3.
    StepFrames(30);
    EXPECT_NEAR(t.Position().x, 1, 1e-3f);
    StepFrames(30);
    EXPECT_NEAR(t.Position().x, 2, 1e-3f);
    StepFrames(30);
    EXPECT_EQ(t.Position(), Vec3(3, 0, 0));
    // The first run was rewound before its end, so only the replay completes.
    EXPECT_EQ(completions, 1);
}

// Two objects run the same pair of tweens and the operation is applied to A alone; B must go on to
// its end untouched.
TEST_F(TweenTest, KillAllAndRewindAllTouchOnlyTheirTarget) {
    enum class Op { KillByObject, KillByTransform, Rewind };
    for (Op op : {Op::KillByObject, Op::KillByTransform, Op::Rewind}) {
        Transform& a = MakeTransform("A");
        Transform& b = MakeTransform("B");
        for (Transform* t : {&a, &b}) {
            Tweens::Move(*t, {2, 0, 0}, 1).SetEase(Ease::Linear);
            Tweens::Scale(*t, {3, 3, 3}, 1).SetEase(Ease::Linear);
        }
        StepFrames(30);
        // Taken before the operation, so a kill that moved or rescaled A would show up later.
        Vec3 aPosition = a.Position(), aScale = a.LocalScale();
        switch (op) {
            case Op::KillByObject:
                // Killing by object and killing by transform must reach the same tweens.
                Tweens::KillAll(a.GetGameObject());
                break;
            case Op::KillByTransform:
                Tweens::KillAll(a);
                break;
            case Op::Rewind:
                Tweens::RewindAll(a);
                break;
        }
        if (op == Op::Rewind) {
            // Back at the start values at once; the tweens stay active and run again.
            EXPECT_EQ(a.Position(), Vec3(0));
            EXPECT_EQ(a.LocalScale(), Vec3(1));
        }
        // B reaches its 60th frame here, while a rewound A has only done 30 again and stands at x
        // = 1.
        StepFrames(30);
        EXPECT_EQ(b.Position(), Vec3(2, 0, 0));
        EXPECT_EQ(b.LocalScale(), Vec3(3));
        if (op == Op::Rewind) {
            EXPECT_NEAR(a.Position().x, 1, 1e-3f);
        } else {
            EXPECT_EQ(a.Position(), aPosition);
            EXPECT_EQ(a.LocalScale(), aScale);
        }
        engine::Destroy(a.GetGameObject());
        engine::Destroy(b.GetGameObject());
        StepFrames(1);
    }
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    Transform& t = MakeTransform("Target");
    // Serves only as the Float tween's target; the setter never touches it. The tween must still
    // end with it.
    auto& holder = engine::GameObject::Create("Holder");
    bool moveCompleted = false, floatCompleted = false;
    int sets = 0;
    TweenHandle move = Tweens::Move(t, {2, 0, 0}, 1).OnComplete([&] { moveCompleted = true; });
    TweenHandle value = Tweens::Float(&holder, 0, 1, 1, [&](float) { ++sets; }).OnComplete([&] {
        floatCompleted = true;
    });
    StepFrames(30);
    engine::Destroy(t.GetGameObject());
    engine::Destroy(holder);
    // Destruction takes effect within this step, so both tweens are checked after it.
    StepFrames(1);
    EXPECT_FALSE(Tweens::IsActive(move));
    EXPECT_FALSE(Tweens::IsActive(value));
    // Counted after the destruction, because the setter has already run during the first 30
    // frames.
    int setsAtDeath = sets;
    StepFrames(60);
    EXPECT_FALSE(moveCompleted);
    EXPECT_FALSE(floatCompleted);
    EXPECT_EQ(sets, setsAtDeath);
}

// Both clocks run side by side for a second at time scale 0: the real-time move and call finish
// while the scaled ones don't advance.
TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    Transform& scaled = MakeTransform("Scaled");
    Transform& real = MakeTransform("Real");
    bool scaledCall = false, realCall = false;
    TweenHandle frozen = Tweens::Move(scaled, {1, 0, 0}, 1);
    Tweens::Move(real, {1, 0, 0}, 1).SetRealTime(true);
    Tweens::DelayedCall(0.5f, [&] { scaledCall = true; });
    // The last argument selects real time.
    Tweens::DelayedCall(
        0.5f, [&] { realCall = true; }, true);
    engine::Time::SetTimeScale(0);
    StepFrames(60);
    EXPECT_EQ(scaled.Position(), Vec3(0));
    EXPECT_TRUE(Tweens::IsActive(frozen));
    EXPECT_FALSE(scaledCall);
    EXPECT_EQ(real.Position(), Vec3(1, 0, 0));
    EXPECT_TRUE(realCall);
    engine::Time::SetTimeScale(1);
    // The frozen second didn't count, so the scaled move needs all 60 of these frames.
    StepFrames(60);
    EXPECT_EQ(scaled.Position(), Vec3(1, 0, 0));
    EXPECT_TRUE(scaledCall);
}

// Changes the set of tweens from inside callbacks, while tweens are being updated. The captured
// handles and flags are locals and outlive all the steps.
TEST_F(TweenTest, CallbacksMayStartKillAndRewindTweens) {
    Transform& t = MakeTransform("Target");
    bool chainedDone = false, otherCompleted = false, selfKilledCompleted = false;
    int selfKilledUpdates = 0;
    // Would take 5 s by itself, so its completion after half a second can only come from the kill
    // below.
    TweenHandle other = Tweens::Scale(t, {2, 2, 2}, 5).OnComplete([&] { otherCompleted = true; });
    // Declared before the tween is made, so the update function can capture it by reference and
    // find the finished handle in it when it runs.
    TweenHandle selfKilled;
    selfKilled = Tweens::Float(nullptr, 0, 1, 1, [](float) {})
                     .OnUpdate([&] {
                         ++selfKilledUpdates;
                         // Ends the tween during its own update: no second update and no
                         // completion may follow.
                         Tweens::Kill(selfKilled);
                     })
                     .OnComplete([&] { selfKilledCompleted = true; });
    TweenHandle first = Tweens::Move(t, {1, 0, 0}, 0.5f);
    first.OnComplete([&] {
        Tweens::Rewind(first);  // already ended: nothing happens
        Tweens::Kill(other, true);
        // Started from a completion at frame 30. It gains no time in that frame, so x is exactly 1
        // afterwards and the move ends 30 frames later.
        Tweens::Move(t, {5, 0, 0}, 0.5f).OnComplete([&] { chainedDone = true; });
    });
    StepFrames(30);
    EXPECT_EQ(selfKilledUpdates, 1);
    EXPECT_FALSE(selfKilledCompleted);
    EXPECT_TRUE(otherCompleted);
    EXPECT_EQ(t.LocalScale(), Vec3(2));
    EXPECT_EQ(t.Position(), Vec3(1, 0, 0));
    StepFrames(30);
    EXPECT_TRUE(chainedDone);
    EXPECT_EQ(t.Position(), Vec3(5, 0, 0));
}

class OneEmptyScene final : public engine::SceneSource {
public:
    int Count() const override { return 1; }
    std::string Name(int) const override { return "Empty"; }
    // Succeeds without adding anything, so the load goes through and leaves an empty scene.
    bool Build(int, engine::Scene&, std::string&) override { return true; }
};

// The delayed call has no target whose destruction could end it, so the load itself has to.
TEST_F(TweenTest, SceneLoadEndsEveryTweenWithoutCompleting) {
    runtime.SetSceneSource(std::make_unique<OneEmptyScene>());
    bool called = false;
    TweenHandle h = Tweens::DelayedCall(0.5f, [&] { called = true; });
    runtime.RequestSceneLoad(0);
    // Twice the delay, so a call that survived the load would have fired by now.
    StepFrames(60);
    EXPECT_FALSE(Tweens::IsActive(h));
    EXPECT_FALSE(called);
}

}  // namespace
