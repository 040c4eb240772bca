/*
 * Checks how rigid bodies move under gravity, forces, explosions, friction and kinematic pushing,
 * and when they sleep and wake. A test places boxes or balls with the fixture's helpers, turns
 * them into bodies, advances the world by frames or seconds, then compares positions and
 * velocities with values worked out by hand. Transforms and bodies are two views of one state: the
 * simulation's result is read from the Transform, and a position written to the Transform reaches
 * the body. Tolerances cover the error of integrating in whole steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/ConstantForce.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

// Moves its kinematic body along +x by MovePosition, every physics step.
class Pusher : public engine::Component {
    ENGINE_COMPONENT(Pusher)
public:
    // Units per second, since each step adds speed times the step's length.
    float speed = 2;

private:
    // Starts from the body's current position each step, so the moves add up to a steady speed.
    // The object needs a Rigidbody before its first physics step, because the pointer is used
    // unchecked.
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        body->MovePosition(body->Position() + Vec3(speed * engine::Time::DeltaTime(), 0, 0));
    }
};

TEST_F(PhysicsTest, BodiesFallUnlessKinematicOrWithoutGravity) {
    auto& falling = Box("Falling", {0, 10, 0}, {1, 1, 1});
    Body(falling);
    auto& kinematic = Box("Kinematic", {5, 10, 0}, {1, 1, 1});
    Body(kinematic, true);
    auto& floating = Box("Floating", {10, 10, 0}, {1, 1, 1});
    Body(floating).SetUseGravity(false);
    auto& hovering = Box("Hovering", {15, 10, 0}, {1, 1, 1});
    Body(hovering).SetMass(2);
    // The upward force equals the weight, mass 2 times 9.81, so the net force is zero and the box
    // hangs still with gravity left on.
    hovering.AddComponent<engine::ConstantForce>().SetForce({0, 2 * 9.81f, 0});
    StepSeconds(1);

    // Half g t squared, give or take the integration of whole steps.
    EXPECT_NEAR(falling.GetTransform().Position().y, 10 - 4.905f, 0.15f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->Velocity().y, -9.81f, 0.1f);
    EXPECT_FLOAT_EQ(kinematic.GetTransform().Position().y, 10);
    EXPECT_NEAR(floating.GetTransform().Position().y, 10, 1e-4f);
    EXPECT_NEAR(hovering.GetTransform().Position().y, 10, 1e-3f);

    // The switch to dynamic starts at rest and falls; a teleport by Transform keeps falling.
    kinematic.GetComponent<Rigidbody>()->SetKinematic(false);
    // The speed of about 9.81 gained in the first second must survive the teleport. Half a second
    // then covers 9.81 * 0.5 + 1.23 = 6.1 units, ending near y = 43.9, inside the bounds of 38 and
    // 45. Had the speed been reset, the box would only reach about 48.8.
    falling.GetTransform().SetPosition({0, 50, 0});
    StepSeconds(0.5f);
    EXPECT_NEAR(kinematic.GetTransform().Position().y, 10 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(falling.GetTransform().Position().y, 50 - 5);
    EXPECT_GT(falling.GetTransform().Position().y, 50 - 12);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, mass 2, push 10
};

// Force and Acceleration are scaled by the step length, Impulse and VelocityChange are not; Force
// and Impulse are divided by the mass, the other two are not. With push 10, mass 2 and a 0.02 s
// step this gives 0.1, 0.2, 5 and 10, so mixing up two modes shows.
TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRule) {
    const ForceCase cases[] = {
        {"force over a step", ForceMode::Force, 10 * 0.02f / 2},
        {"acceleration over a step", ForceMode::Acceleration, 10 * 0.02f},
        {"impulse", ForceMode::Impulse, 10.0f / 2},
        {"velocity change", ForceMode::VelocityChange, 10},
    };
    std::vector<Rigidbody*> bodies;
    for (const ForceCase& c : cases) {
        // Spacing by the number of bodies so far puts the balls at x = 0, 10, 20 and 30, so they
        // cannot touch and change each other's speed.
        auto& go = Ball(c.name, {bodies.size() * 10.0f, 0, 0}, 0.5f);
        Rigidbody& body = Body(go);
        body.SetUseGravity(false);
        body.SetMass(2);
        body.AddForce({10, 0, 0}, c.mode);
        bodies.push_back(&body);
    }
    // One frame exactly as long as a fixed step. The expected speeds of the first two modes hold
    // for a single step only.
    runtime.Step(1, engine::Time::FixedDeltaTime());
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(bodies[i]->Velocity().x, cases[i].expectedSpeed, 1e-4f);
        EXPECT_NEAR(bodies[i]->Velocity().y, 0, 1e-6f);
    }
}

struct ExplosionCase {
    const char* name;
    Vec3 position;
    float upwards;
    Vec3 expectedVelocity;  // impulse 100 on mass 1, radius 5, from the origin
};

TEST_F(PhysicsTest, ExplosionPushesAwayFromTheCentreWithFalloff) {
    // The impulse falls off linearly with distance: at 1 of 5 units it is 100 * (1 - 1/5) = 80, at
    // 3 it is 40. The upwards value lowers the point the push comes from, which turns the
    // direction to (3, 1, 0), but the falloff still uses the true distance 3, so the strength
    // stays 40. At the centre there is no direction to take, and up is used.
    const ExplosionCase cases[] = {
        {"near", {1, 0, 0}, 0, {80, 0, 0}},
        {"farther, weaker", {0, 0, -3}, 0, {0, 0, -40}},
        {"outside the radius", {6, 0, 0}, 0, {0, 0, 0}},
        {"lifted by the upwards modifier", {3, 0, 0}, 1, Vec3(3, 1, 0) / std::sqrt(10.0f) * 40.0f},
        {"at the centre goes straight up", {0, 0, 0}, 0, {0, 100, 0}},
    };
    for (const ExplosionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& go = Ball(c.name, c.position, 0.25f);
        Rigidbody& body = Body(go);
        body.SetUseGravity(false);
        body.AddExplosionForce(100, {0, 0, 0}, 5, c.upwards, ForceMode::Impulse);
        // Read without stepping: the impulse must show in the velocity at once, and with mass 1
        // the two have the same value.
        EXPECT_NEAR(glm::distance(body.Velocity(), c.expectedVelocity), 0, 1e-3f);
        go.SetActive(false);
    }
}

TEST_F(PhysicsTest, KinematicMovePositionPushesADynamicBody) {
    Floor();
    auto& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate);
    auto& probe = crate.AddComponent<ContactProbe>();
    auto& pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Body(pusher, true);
    pusher.AddComponent<Pusher>();
    // Two seconds at 2 units per second carry the pusher from x = -2 to 2, with its front face at
    // 2.5. A crate that was passed through instead of pushed would still be near x = 0.
    StepSeconds(2);
    EXPECT_NEAR(pusher.GetTransform().Position().x, 2, 0.05f);
    EXPECT_GT(crate.GetTransform().Position().x, 2.4f);
    EXPECT_GE(probe.Count("collision", "Pusher"), 1);
}

TEST_F(PhysicsTest, RestingBodyFallsAsleepAndWakesUp) {
    Floor();
    auto& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& body = Body(crate);
    StepSeconds(3);
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    // Five units per second upwards, whatever the mass, lifts the crate clear of its resting
    // height of 0.5 within a few frames.
    body.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    StepFrames(6);
    EXPECT_GT(crate.GetTransform().Position().y, 0.6f);
}

// A kinematic body follows its Transform however long it stands still: it never sleeps, with
// colliders or without (a bone that the animation moves).
TEST_F(PhysicsTest, StillKinematicBodiesNeverSleep) {
    auto& post = Box("Post", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& postBody = Body(post, true);
    auto& bone = GameObject::Create("Bone");
    Rigidbody& boneBody = Body(bone, true);
    StepSeconds(3);
    EXPECT_FALSE(postBody.IsSleeping());
    EXPECT_FALSE(boneBody.IsSleeping());
    bone.GetTransform().SetPosition({0, 2, 0});
    // No step runs between the Transform write and this read, so the body has to report the new
    // place immediately.
    EXPECT_EQ(boneBody.Position(), Vec3(0, 2, 0));
}

TEST_F(PhysicsTest, DebrisAtRestSleepsSoonAndStaysOnTheGround) {
    Floor();
    auto& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& body = Body(crate);
    auto& chip = Box("Chip", {3, 1, 0}, {0.4f, 0.4f, 0.4f});
    Rigidbody& debris = Body(chip);
    debris.SetDebris(true);
    // Long enough for debris to fall asleep but too short for an ordinary body, although the crate
    // starts at rest and the chip has to drop first.
    StepSeconds(1.5f);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_TRUE(debris.IsSleeping());
    EXPECT_NEAR(chip.GetTransform().Position().y, 0.2f, 0.02f);
    // A push wakes it like any body.
    debris.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    StepFrames(6);
    EXPECT_GT(chip.GetTransform().Position().y, 0.3f);
}

}  // namespace

// Crates pushed along the floor: the default surfaces rub (0.5 x 0.5 of the normal force), a
// frictionless crate keeps its speed, whether set before its body exists, on a live body or
// before the body is rebuilt.
TEST_F(PhysicsTest, FrictionSlowsASlidingBodyUnlessItsSurfaceIsFrictionless) {
    Floor();
    auto& rubbing = Box("Rubbing", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& rubs = Body(rubbing);
    auto& early = Box("Early", {0, 0.5f, 5}, {1, 1, 1});
    // Inactive while Body and SetFriction run, so the friction is stored before there is a live
    // body to apply it to.
    early.SetActive(false);
    Rigidbody& slipsEarly = Body(early);
    slipsEarly.SetFriction(0);
    early.SetActive(true);
    auto& late = Box("Late", {0, 0.5f, 10}, {1, 1, 1});
    Rigidbody& slipsLate = Body(late);
    auto& rebuilt = Box("Rebuilt", {0, 0.5f, 15}, {1, 1, 1});
    Rigidbody& slipsRebuilt = Body(rebuilt);
    // Brings the late and rebuilt crates into the simulation first, so their friction changes
    // while the bodies are live.
    StepFrames(1);
    slipsLate.SetFriction(0);
    slipsRebuilt.SetFriction(0);
    // Must follow SetFriction: this is the rebuild case, where the zero friction has to carry over
    // to the new body.
    slipsRebuilt.SetMass(2);
    for (Rigidbody* body : {&rubs, &slipsEarly, &slipsLate, &slipsRebuilt})
        body->SetVelocity({4, 0, 0});
    StepSeconds(0.5f);
    // Friction slows the crate by 0.25 * 9.81 = 2.45 per second, so half a second takes 4 down to
    // about 2.77. The mass cancels out.
    constexpr float kRubbed = 4 - 0.25f * 9.81f * 0.5f;
    EXPECT_FLOAT_EQ(rubs.Friction(), Rigidbody::kDefaultFriction);
    EXPECT_NEAR(rubs.Velocity().x, kRubbed, 0.15f);
    for (const Rigidbody* body : {&slipsEarly, &slipsLate, &slipsRebuilt})
        EXPECT_NEAR(body->Velocity().x, 4, 1e-3f) << body->GetGameObject().Name();
}
