#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::GameObject;
using engine::HingeJoint;
using engine::Vec3;

class PhysicsJoint : public PhysicsTest {
protected:
    // A 1 x 1 plate hanging from a hinge along its top edge, at (x, 5.5, 0).
    static HingeJoint& Plate(const std::string& name, float x) {
        auto& plate = Box(name, {x, 5, 0}, {1, 1, 0.1f});
        Body(plate);
        auto& hinge = plate.AddComponent<HingeJoint>();
        // Half the plate's height above its centre, so the hinge sits at 5 + 0.5 = 5.5.
        hinge.SetAnchor({0, 0.5f, 0});
        hinge.SetAxis({1, 0, 0});
        return hinge;
    }
};

TEST_F(PhysicsJoint, UnbreakableHingeHoldsItsPart) {
    auto& hinge = Plate("Door", 0);
    int breaks = 0;
    hinge.OnJointBreak.Subscribe([&](float) { ++breaks; });
    GameObject& door = hinge.GetGameObject();
    StepSeconds(1);
    EXPECT_EQ(breaks, 0);
    EXPECT_NEAR(glm::distance(door.GetTransform().Position(), Vec3(0, 5, 0)), 0, 0.02f);
}

TEST_F(PhysicsJoint, HingeBrokenByItsLoadDetachesThePartWhichFalls) {
    auto& hinge = Plate("Loose part", 0);
    hinge.SetBreakForce(5);  // less than the plate's weight of 9.81 N
    // Fetched before stepping, because the hinge is gone once it breaks and can no longer be asked
    // for its object.
    GameObject& part = hinge.GetGameObject();
    std::vector<float> breaks;
    hinge.OnJointBreak.Subscribe([&](float force) { breaks.push_back(force); });
    StepSeconds(1);
    // One event is expected, and its argument is the break force set above, not the plate's
    // weight.
    EXPECT_EQ(breaks, std::vector<float>{5});
    EXPECT_EQ(part.GetComponent<HingeJoint>(), nullptr);
    // Without the hinge the plate drops about 4.9 units from y = 5 within the second.
    EXPECT_LT(part.GetTransform().Position().y, 1);
}

TEST_F(PhysicsJoint, HingeToABodyCarriesThePartAlong) {
    auto& car = Box("Car", {0, 7, 0}, {2, 1, 2});
    auto& carBody = Body(car, true);
    auto& hinge = Plate("Fender", 0);
    hinge.SetConnectedBody(&carBody);
    StepFrames(5);
    // The car moves 60 x 0.05 = 3 units in all. The fender has to cover more than half of that,
    // which it can do only by being pulled along.
    for (int i = 0; i < 60; ++i) {
        carBody.MovePosition(carBody.Position() + Vec3(0.05f, 0, 0));
        StepFrames(1);
    }
    GameObject& fender = hinge.GetGameObject();
    EXPECT_GT(fender.GetTransform().Position().x, 1.5f);
    EXPECT_NEAR(glm::distance(fender.GetTransform().Position() + Vec3(0, 0.5f, 0),
                              Vec3(car.GetTransform().Position().x, 5.5f, 0)),
                0.5f, 0.6f);
}

}  // namespace

namespace {

// A 1-unit bar held level by a hinge about Z at its left end (the origin), free to fall.
class HingeLimits : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HingeLimits, LimitsStopTheSwingAtTheirAngle) {
    auto& bar = Box("Bar", {0.5f, 5, 0}, {1, 0.1f, 0.1f});
    Body(bar);
    auto& hinge = bar.AddComponent<HingeJoint>();
    // Puts the hinge at the bar's left end, (0, 5, 0), with the centre half a unit away from it.
    hinge.SetAnchor({-0.5f, 0, 0});
    hinge.SetAxis({0, 0, 1});
    if (GetParam())
        hinge.SetLimits(-30, 30);
    float lowest = 0;
    // The lowest point is tracked on every frame, since a free bar swings through the bottom and
    // up again and its final position would say little. Unlimited, it should come close to 0.5
    // below the hinge.
    for (int i = 0; i < 120; ++i) {
        StepFrames(1);
        lowest = std::min(lowest, bar.GetTransform().Position().y - 5);
    }
    // 30 degrees down puts the centre sin(30) x 0.5 = 0.25 below the hinge.
    if (GetParam())
        EXPECT_GT(lowest, -0.25f - 0.03f);
    else
        EXPECT_LT(lowest, -0.45f);
    EXPECT_NEAR(glm::distance(bar.GetTransform().Position(), Vec3(0, 5, 0)), 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Hinge, HingeLimits, ::testing::Bool());

// A bone that the animation moves, without colliders of its own, still carries what hangs on it.
TEST_F(PhysicsJoint, HingeToAnAnimatedBodyWithoutCollidersCarriesThePartAlong) {
    auto& hand = GameObject::Create("Hand");
    hand.GetTransform().SetPosition({0, 5.5f, 0});
    auto& handBody = Body(hand, true);
    auto& hinge = Plate("Flail", 0);
    hinge.SetConnectedBody(&handBody);
    StepFrames(5);
    for (int i = 0; i < 60; ++i) {
        hand.GetTransform().SetPosition(hand.GetTransform().Position() + Vec3(0.05f, 0, 0));
        StepFrames(1);
    }
    GameObject& flail = hinge.GetGameObject();
    EXPECT_GT(flail.GetTransform().Position().x, 1.5f);
}

// The hinge sits on a still animated hook (no colliders) and holds a plate: long after the
// hook last moved, a load over the limit still breaks it.
TEST_F(PhysicsJoint, HingeOnAStillAnimatedHookBreaksUnderALateLoad) {
    auto& hook = GameObject::Create("Hook");
    hook.GetTransform().SetPosition({0, 5.5f, 0});
    Body(hook, true);
    auto& plate = Box("Plate", {0, 5, 0}, {1, 1, 0.1f});
    auto& plateBody = Body(plate);
    auto& hinge = hook.AddComponent<HingeJoint>();
    hinge.SetAxis({1, 0, 0});
    hinge.SetConnectedBody(&plateBody);
    hinge.SetBreakForce(50);  // five times the plate's weight
    int breaks = 0;
    hinge.OnJointBreak.Subscribe([&](float) { ++breaks; });
    StepSeconds(3);
    ASSERT_EQ(breaks, 0);
    plateBody.AddForce({0, -500, 0});
    StepFrames(2);
    EXPECT_EQ(breaks, 1);
}

}  // namespace
