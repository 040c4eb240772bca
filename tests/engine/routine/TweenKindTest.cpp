/*
 * Puts each kind of tween in a table through the same one-second timetable: not at its end half
 * way, still active at frame 59, finished with one completion at frame 60, and unchanged
 * afterwards. Each row pairs a function that starts the tween with one that recognises its end
 * state. Separate tests then look at what that timetable can't show: the frame from which time
 * counts, and the path that punches, shakes and jumps take.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/TestWorld.h"

using engine::Ease;
using engine::Transform;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Angles between nearly equal rotations carry float rounding, so they are compared with this
// margin instead of exactly.
constexpr float kAngleTolerance = 0.05f;  // degrees

class TweenKindTest : public TestWorld {
protected:
    Transform& MakeTransform(const std::string& name, Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent).GetTransform();
    }
};

struct KindCase {
    const char* name;
    // Starts a 1 s tween on `t` (or `g`) that calls `done` once when it completes.
    std::function<TweenHandle(Transform& t, engine::CanvasGroup& g, std::function<void()> done)>
        start;
    // Must be false half way through and true at the end, so it has to tell the two apart.
    std::function<bool(const Transform& t, const engine::CanvasGroup& g)> atEnd;
};

// Stands in for a target in the rows that change no object. It is global because the table's
// functions can't capture a test's locals, and it is reset for each row.
float gValue = 0;

const KindCase kKinds[] = {
    {"Move",
     [](Transform& t, auto&, auto done) {
         // Move works in world space: under a parent at x = 10 the local position ends at (-9, 2,
         // 3), which is why the check allows for rounding.
         return Tweens::Move(t, {1, 2, 3}, 1).OnComplete(done);
     },
     [](const Transform& t, auto&) {
         return math::Distance(t.Position(), {1, 2, 3}) < 1e-5f;
     }},
    {"MoveLocal",
     [](Transform& t, auto&, auto done) {
         // Sets the local position directly, so the parent plays no part and the end is compared
         // exactly.
         return Tweens::MoveLocal(t, {1, 2, 3}, 1).OnComplete(done);
     },
     [](const Transform& t, auto&) { return t.LocalPosition() == Vec3(1, 2, 3); }},
    {"Jump",
     [](Transform& t, auto&, auto done) {
         // The numbers after the target are the height, the number of hops and the duration.
         return Tweens::Jump(t, {4, 0, 0}, 2, 3, 1).OnComplete(done);
     },
     [](const Transform& t, auto&) {
         return math::Distance(t.Position(), {4, 0, 0}) < 1e-5f;
     }},
    {"Rotate",
     [](Transform& t, auto&, auto done) {
         return Tweens::Rotate(t, {0, 90, 0}, 1).OnComplete(done);
     },
     [](const Transform& t, auto&) {
         return math::Angle(t.Rotation(), math::Euler({0, 90, 0})) < kAngleTolerance;
     }},
    {"RotateQuat",
     [](Transform& t, auto&, auto done) {
         return Tweens::RotateQuat(t, math::Euler({30, 0, 0}), 1).OnComplete(done);
     },
     [](const Transform& t, auto&) {
         return math::Angle(t.Rotation(), math::Euler({30, 0, 0})) < kAngleTolerance;
     }},
    {"LookAt",
     [](Transform& t, auto&, auto done) {
         // The point lies 5 units along +X from the target, so the forward axis must end on +X.
         return Tweens::LookAt(t, t.Position() + Vec3(5, 0, 0), 1).OnComplete(done);
     },
     [](const Transform& t, auto&) {
         return math::Distance(t.Forward(), {1, 0, 0}) < 1e-4f;
     }},
    {"Scale",
     [](Transform& t, auto&, auto done) {
         return Tweens::Scale(t, {2, 3, 4}, 1).OnComplete(done);
     },
     [](const Transform& t, auto&) { return t.LocalScale() == Vec3(2, 3, 4); }},
    {"PunchScale",
     [](Transform& t, auto&, auto done) {
         // Ends where it began, so the row passes only if the scale is away from 1 at the half-way
         // check.
         return Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1, 5, 0.5f).OnComplete(done);
     },
     [](const Transform& t, auto&) { return t.LocalScale() == Vec3(1); }},
    {"ShakeRotation",
     [](Transform& t, auto&, auto done) {
         // Also returns to its start, and must be visibly turned at half time.
         return Tweens::ShakeRotation(t, 1, {20, 20, 20}).OnComplete(done);
     },
     [](const Transform& t, auto&) {
         return math::Angle(t.LocalRotation(), math::Identity()) < kAngleTolerance;
     }},
    {"Fade",
     [](Transform&, engine::CanvasGroup& g, auto done) {
         return engine::UiTweens::Fade(g, 0.25f, 1).OnComplete(done);
     },
     [](auto&, const engine::CanvasGroup& g) { return g.Alpha() == 0.25f; }},
    {"Float",
     [](Transform& t, auto&, auto done) {
         // The first argument ties the tween to an object; the values themselves go only to the
         // setter.
         return Tweens::Float(&t, 3, 7, 1, [](float v) { gValue = v; }).OnComplete(done);
     },
     [](auto&, auto&) { return gValue == 7; }},
    {"DelayedCall",
     [](Transform&, auto&, auto done) {
         // Reports through the delayed function itself instead of OnComplete, and sets gValue so
         // that the end check has something to see.
         return Tweens::DelayedCall(1, [done] {
             gValue = 7;
             done();
         });
     },
     [](auto&, auto&) { return gValue == 7; }},
};

TEST_F(TweenKindTest, EveryKindReachesItsExactEndValueOnTime) {
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        gValue = 0;
        Transform& parent = MakeTransform("Parent");
        // The offset parent keeps world and local positions apart, so a tween that used the wrong
        // space would miss its end.
        parent.SetPosition({10, 0, 0});
        Transform& t = MakeTransform("Target", &parent);
        auto& group = t.GetGameObject().AddComponent<engine::CanvasGroup>();
        int completions = 0;
        TweenHandle h = kind.start(t, group, [&] { ++completions; });

        // Half a second at 60 frames per second. The next 29 frames stop just short of the end, so
        // finishing a frame early or late is caught.
        StepFrames(30);
        EXPECT_FALSE(kind.atEnd(t, group)) << "not at the end half way";
        StepFrames(29);
        EXPECT_TRUE(Tweens::IsActive(h));
        EXPECT_EQ(completions, 0);
        StepFrames(1);
        EXPECT_FALSE(Tweens::IsActive(h));
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(kind.atEnd(t, group));
        // Extra frames show that completion isn't repeated and the value doesn't drift.
        StepFrames(10);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(kind.atEnd(t, group));
        engine::Destroy(parent.GetGameObject());
        StepFrames(1);
    }
}

// Starts a 1 s delayed call from its first Update and notes the frames.
class TweenStarter : public engine::Behaviour {
    ENGINE_COMPONENT(TweenStarter)
public:
    long startFrame = 0, doneFrame = 0;

protected:
    void Update() override {
        // The frame number doubles as the "already started" mark, which works as long as the first
        // Update doesn't fall on frame 0.
        if (startFrame)
            return;
        startFrame = engine::Time::FrameCount();
        // The function holds this component's address, so the component must outlive the delay.
        Tweens::DelayedCall(1, [this] { doneFrame = engine::Time::FrameCount(); });
    }
};

TEST_F(TweenKindTest, TweenMadeDuringAFrameCountsTimeFromTheNext) {
    auto& starter = engine::GameObject::Create("Starter").AddComponent<TweenStarter>();
    StepFrames(90);
    // Without this, a starter that never updated would leave both numbers at 0 and fail below for
    // a misleading reason.
    ASSERT_NE(starter.startFrame, 0);
    // Made during frame N, the call comes at N + 60. If frame N itself counted, it would come at N
    // + 59.
    EXPECT_EQ(starter.doneFrame - starter.startFrame, 60);
}

TEST_F(TweenKindTest, PunchAndShakeMoveAwayBeforeReturning) {
    Transform& t = MakeTransform("Target");
    // Only x is punched and, below, only Z is shaken, so the other scale axes should hold still
    // and the angle should stay within 30 degrees.
    Tweens::PunchScale(t, {1, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::ShakeRotation(t, 1, {0, 0, 30}).SetEase(Ease::Linear);
    // These start at the resting values and record the extremes over the whole second, since the
    // tweens end back at rest.
    float maxScale = 1, minScale = 1, maxAngle = 0;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        maxScale = std::max(maxScale, t.LocalScale().x);
        minScale = std::min(minScale, t.LocalScale().x);
        maxAngle = std::max(maxAngle, math::Angle(t.LocalRotation(), math::Identity()));
        EXPECT_EQ(t.LocalScale().y, 1) << "a zero punch axis stays put";
    }
    EXPECT_GT(maxScale, 1.5f);
    EXPECT_LT(minScale, 0.8f) << "full elasticity swings past the start";
    EXPECT_GT(maxAngle, 10);
    EXPECT_LE(maxAngle, 30 + kAngleTolerance);
}

TEST_F(TweenKindTest, JumpHopsAboveTheStraightLine) {
    Transform& t = MakeTransform("Target");
    // Two hops in 1 s take 30 frames each. Linear easing keeps travel and hops even in time, so
    // frame 15 is at x = 1 and y = 2, and frame 30 is at x = 2 and y = 0.
    Tweens::Jump(t, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    StepFrames(15);  // top of the first hop
    EXPECT_NEAR(t.Position().x, 1, 1e-3f);
    EXPECT_NEAR(t.Position().y, 2, 1e-3f);
    StepFrames(15);  // landing between the hops
    EXPECT_NEAR(t.Position().x, 2, 1e-3f);
    EXPECT_NEAR(t.Position().y, 0, 1e-3f);
}

}  // namespace
