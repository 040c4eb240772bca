/*
 * Checks the pose maths of Transform and the rotation helpers in engine::math against values
 * worked out by hand. The hierarchy tests build small parent chains in the TestWorld fixture,
 * change them through local or world setters, and compare the getters with the expected pose. One
 * of them recomputes each pose from the local values and holds the getters to it after every kind
 * of change. The rotation tests fix the conventions the hierarchy tests lean on: the turn order,
 * the sign of each angle and which way forward points.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Serves as a distance in Near and as slack on dot products, so it has to absorb the float
// rounding of a few chained rotations.
constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected) {
    // A NaN in either vector makes this comparison false, so a broken pose fails instead of
    // slipping through.
    if (glm::length(actual - expected) < kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: both turn every axis the same way (q and -q included).
::testing::AssertionResult SameRotation(const Quat& a, const Quat& b) {
    // Comparing turned axes rather than the four components is what lets q and -q pass as equal.
    // The first axis that differs supplies the failure message.
    for (const Vec3& axis : {math::kRight, math::kUp, math::kForward}) {
        auto r = Near(a * axis, b * axis);
        if (!r)
            return r;
    }
    return ::testing::AssertionSuccess();
}

// Without a parent the object starts as a root. The reference is borrowed: tests never delete what
// they make here.
Transform& Make(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent).GetTransform();
}

using TransformTest = TestWorld;

TEST_F(TransformTest, WorldPoseGoesThroughARotatedScaledParent) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(math::Euler({0, 90, 0}));
    parent.SetLocalScale(Vec3(2));
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(math::Euler({0, 90, 0}));
    child.SetLocalScale({1, 3, 1});

    // The parent's +X points at world -Z, and is twice as long.
    EXPECT_TRUE(Near(child.Position(), {1, 2, 1}));
    // Turns about the same axis add up: 90 from the parent and 90 from the child.
    EXPECT_TRUE(SameRotation(child.Rotation(), math::Euler({0, 180, 0})));
    EXPECT_TRUE(Near(child.LossyScale(), {2, 6, 2}));
    EXPECT_TRUE(Near(child.Forward(), {0, 0, -1}));
    // The inverse has to undo translation, rotation and scale together to arrive back at the
    // child's local position.
    EXPECT_TRUE(Near(parent.InverseTransformPoint(child.Position()), {1, 0, 0}));

    // From the parent at (1, 2, 3) the target lies 4 along world +Z. The parent's +X runs along -Z
    // at double length, so that is -4 / 2 = -2 on local X.
    child.SetPosition({1, 2, 7});
    EXPECT_TRUE(Near(child.LocalPosition(), {-2, 0, 0}));
    // A world rotation of identity under a parent turned by 90 needs a local turn of -90 to cancel
    // it.
    child.SetRotation(math::Identity());
    EXPECT_TRUE(SameRotation(child.LocalRotation(), math::Euler({0, -90, 0})));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform& parent = Make("parent");
    parent.SetPosition({0, 5, 0});
    parent.SetRotation(math::Euler({0, 90, 0}));
    parent.SetLocalScale(Vec3(2));
    Transform& item = Make("item");
    item.SetPosition({3, 0, 0});
    item.SetRotation(math::Euler({0, 30, 0}));

    // Without the second argument the world pose is kept, so the locals must change: under a
    // parent of scale 2 a world scale of 1 becomes a local scale of 0.5.
    item.SetParent(&parent);
    EXPECT_EQ(item.Parent(), &parent);
    EXPECT_TRUE(Near(item.Position(), {3, 0, 0}));
    EXPECT_TRUE(SameRotation(item.Rotation(), math::Euler({0, 30, 0})));
    EXPECT_TRUE(Near(item.LossyScale(), Vec3(1)));
    EXPECT_TRUE(Near(item.LocalScale(), Vec3(0.5f)));

    // Leaving the parent keeps the world pose as well, and the object must still belong to the
    // active scene once it is a root.
    item.SetParent(nullptr);
    EXPECT_EQ(item.Parent(), nullptr);
    EXPECT_TRUE(Near(item.Position(), {3, 0, 0}));
    EXPECT_EQ(item.GetGameObject().GetScene(), &runtime.ActiveScene());

    // With false the local values stay and the world pose moves. Local (3, 0, 0) is doubled to 6
    // and turned onto -Z, which from (0, 5, 0) gives (0, 5, -6).
    item.SetParent(&parent, false);
    EXPECT_TRUE(Near(item.LocalPosition(), {3, 0, 0}));
    EXPECT_TRUE(Near(item.Position(), {0, 5, -6}));
}

TEST_F(TransformTest, ReparentingUnderItselfOrItsChildIsRefused) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    Transform& c = Make("c", &b);
    // The chain is a, b, c from the top down, so this would close a loop, and a walk up through
    // Parent() such as the one in FreshPose would never end. The refused call logs one error and
    // leaves every link as it was.
    a.SetParent(&c);
    EXPECT_EQ(errorLines.size(), 1u);
    EXPECT_TRUE(LogHas("Cannot parent a"));
    a.SetParent(&a);
    EXPECT_EQ(errorLines.size(), 2u);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), &b);
    EXPECT_EQ(&c.Root(), &a);
}

// The world pose worked out from the locals alone, without anything a transform remembers.
struct Fresh {
    Vec3 position;
    Quat rotation = math::Identity();
    Vec3 scale{1};
    engine::Mat4 localToWorld{1};
};

// Climbs from the transform to its root, putting each parent's factor on the left, so the result
// is top * middle * bottom and the bottom's own values apply first.
Fresh FreshPose(const Transform& t) {
    Fresh pose;
    for (const Transform* link = &t; link; link = link->Parent()) {
        pose.localToWorld =
            math::Trs(link->LocalPosition(), link->LocalRotation(), link->LocalScale()) *
            pose.localToWorld;
        pose.rotation = link->LocalRotation() * pose.rotation;
        // Scales multiply per component with no regard to the rotations between links, which is
        // what LossyScale is held to: (1, 2, 3) over 2 gives (2, 4, 6).
        pose.scale *= link->LocalScale();
    }
    // The fourth column of a glm matrix holds the translation.
    pose.position = Vec3(pose.localToWorld[3]);
    return pose;
}

// Asks for the pose in every form the test checks later, so that a value remembered from before a
// change shows up as stale afterwards.
void ReadWorldPose(const Transform& t) {
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LossyScale();
    (void)t.InverseTransformPoint({1, 2, 3});
}

// Each case builds a new chain, reads all poses once, makes one kind of change and compares the
// getters with FreshPose. Without the first read nothing could be stale and the test would prove
// little.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeAboveAfterItWasRead) {
    struct Chain {
        Transform& top;
        Transform& middle;
        Transform& bottom;
        Transform& other;  // a root beside the chain
    };
    struct Case {
        const char* name;
        void (*change)(Chain&);
    };
    const Case cases[] = {
        {"top moved",
         [](Chain& c) {
             c.top.SetLocalPosition({4, 0, -1});
         }},
        {"top turned",
         [](Chain& c) {
             c.top.SetLocalRotation(math::Euler({10, 70, 0}));
         }},
        {"top scaled",
         [](Chain& c) {
             c.top.SetLocalScale({1, 2, 3});
         }},
        {"bottom moved itself",
         [](Chain& c) {
             c.bottom.SetPosition({0, 1, 0});
         }},
        {"middle moved under another parent",
         [](Chain& c) { c.middle.SetParent(&c.other, false); }},
        {"middle made a root", [](Chain& c) { c.middle.SetParent(nullptr, false); }},
        {"a root put under the bottom", [](Chain& c) { c.other.SetParent(&c.bottom, false); }},
        {"top moved twice, the middle read in between",
         [](Chain& c) {
             // The read brings the middle up to date but does not ask the bottom, so the second
             // change has to reach a chain of which only a part has been read again.
             c.top.SetLocalPosition({1, 1, 1});
             ReadWorldPose(c.middle);
             c.top.SetLocalRotation(math::Euler({0, 45, 0}));
         }},
        {"top and middle moved without a read",
         [](Chain& c) {
             // Here the second change meets a chain that no one has read since the first one.
             c.top.SetLocalPosition({0, 0, 9});
             c.middle.SetLocalScale(Vec3(0.5f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain{Make("top"), Make("middle"), Make("bottom"), Make("other")};
        chain.middle.SetParent(&chain.top, false);
        chain.bottom.SetParent(&chain.middle, false);
        // The top is turned and the middle is scaled, so a wrong order of factors or a skipped
        // link moves the bottom visibly.
        chain.top.SetLocalPosition({1, 2, 3});
        chain.top.SetLocalRotation(math::Euler({0, 90, 0}));
        chain.middle.SetLocalPosition({0, 0, 2});
        chain.middle.SetLocalScale(Vec3(2));
        chain.bottom.SetLocalPosition({1, 0, 0});
        chain.bottom.SetLocalRotation(math::Euler({30, 0, 0}));
        chain.other.SetLocalPosition({-5, 0, 0});
        chain.other.SetLocalRotation(math::Euler({0, 0, 90}));
        for (Transform* t : {&chain.top, &chain.middle, &chain.bottom, &chain.other})
            ReadWorldPose(*t);

        c.change(chain);
        // The top is left out because it stays a root in every case, where its world pose is just
        // its local one.
        for (Transform* t : {&chain.middle, &chain.bottom, &chain.other}) {
            SCOPED_TRACE(t->GetGameObject().Name());
            Fresh fresh = FreshPose(*t);
            EXPECT_TRUE(Near(t->Position(), fresh.position));
            EXPECT_TRUE(SameRotation(t->Rotation(), fresh.rotation));
            EXPECT_TRUE(Near(t->LossyScale(), fresh.scale));
            // A transform's own world position must map to its local origin, which catches an
            // inverse that lags behind the forward pose.
            EXPECT_TRUE(Near(t->InverseTransformPoint(fresh.position), Vec3(0)));
        }
    }
}

// The angles are in degrees, and expected is where the vector lands once turned by them.
struct TurnCase {
    Vec3 euler;
    Vec3 vector;
    Vec3 expected;
};

// The rows with two angles pin the order. For {90, 90, 0}, X first takes +Z to -Y and Y then
// leaves it there; Y first would end at +X.
TEST_F(TransformTest, EulerTurnsAboutZThenXThenYWithPositiveYTakingForwardToRight) {
    const float h = std::sqrt(0.5f);
    const TurnCase cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // +Y: +Z towards +X
        {{0, 45, 0}, {0, 0, 1}, {h, 0, h}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // +X: +Z dips down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // +Z: +X rolls up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // X before Y
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // Z before X
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // Z before Y
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        EXPECT_TRUE(Near(math::Euler(c.euler) * c.vector, c.expected));
        Transform& t = Make("t");
        t.SetEulerAngles(c.euler);
        EXPECT_TRUE(Near(t.TransformDirection(c.vector), c.expected));
    }
}

// Pitches here stay short of straight up and down, where the three angles are unique. Differences
// go through DeltaAngle because 0 and 359.99 are nearly the same angle, while the raw values must
// still lie in [0, 360).
TEST_F(TransformTest, EulerAnglesReadBackWhatEulerBuilt) {
    const Vec3 cases[] = {{0, 0, 0},      {30, 45, 60},  {330, 10, 200},
                          {10, 270, 350}, {45, 180, 90}, {80, 300, 15},
                          {280, 120, 5},  {0, 359, 0},   {89, 30, 20}};
    for (const Vec3& v : cases) {
        SCOPED_TRACE(::testing::Message() << v.x << " " << v.y << " " << v.z);
        Vec3 back = math::EulerAngles(math::Euler(v));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(math::DeltaAngle(v[i], back[i]), 0, 1e-2f);
            EXPECT_GE(back[i], 0);
            EXPECT_LT(back[i], 360);
        }
    }
    // At straight up or down only the rotation itself survives the trip.
    for (const Vec3& v : {Vec3(90, 30, 20), Vec3(270, 10, 40)}) {
        Quat q = math::Euler(v);
        EXPECT_TRUE(SameRotation(math::Euler(math::EulerAngles(q)), q));
    }
}

TEST_F(TransformTest, LookRotationPointsForwardAndKeepsUpUp) {
    struct Case {
        Vec3 forward, up;
    };
    // The inputs are deliberately not all of unit length, and the last two run along the up hint,
    // which then says nothing about the roll.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 1}, {0, 1, 0}},
                          {{0, 0, 1}, {1, 0, 0}}, {{0, -3, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}},
                          {{0, -2, 0}, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.forward.x << " " << c.forward.y << " " << c.forward.z);
        Quat q = math::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * math::kForward, math::Normalized(c.forward)));
        Vec3 up = q * math::kUp;
        EXPECT_NEAR(glm::dot(up, math::Normalized(c.forward)), 0, kTolerance);
        // When forward is parallel to the hint this product is 0, hence the lower bound instead of
        // a strictly positive one.
        EXPECT_GE(glm::dot(up, c.up), -kTolerance) << "up leans towards the hint";
    }
    EXPECT_TRUE(SameRotation(math::LookRotation({1, 0, 0}), math::Euler({0, 90, 0})));
    // Forward already fits, so only the roll is left: 270 about Z carries +Y onto the hint +X.
    EXPECT_TRUE(SameRotation(math::LookRotation({0, 0, 1}, {1, 0, 0}), math::Euler({0, 0, 270})));
    // A zero vector has no direction, and the agreed answer is no rotation rather than NaN.
    EXPECT_TRUE(SameRotation(math::LookRotation({0, 0, 0}), math::Identity()));

    Transform& t = Make("t");
    t.SetPosition({1, 0, 1});
    // LookAt takes a world point, not a direction: from (1, 0, 1) to (1, 0, -4) is (0, 0, -5), so
    // forward becomes -Z.
    t.LookAt({1, 0, -4});
    EXPECT_TRUE(Near(t.Forward(), {0, 0, -1}));
}

}  // namespace
