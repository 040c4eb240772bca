/*
 * Checks which contacts are reported to the components of the two objects involved, and which are
 * not. A ContactProbe is added to an object before the simulation is stepped, and the test then
 * reads what the probe has collected. The cases are a landing body, a pair of layers set to ignore
 * each other, and a kinematic body overlapping a static floor.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::Layers;
using engine::Vec3;

TEST_F(PhysicsTest, LandingBoxReportsOneCollisionEnterToBothSides) {
    auto& floor = Floor();
    auto& floorProbe = floor.AddComponent<ContactProbe>();
    auto& crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    auto& body = Body(crate);
    auto& crateProbe = crate.AddComponent<ContactProbe>();
    // The crate's underside starts 1.5 above the floor and lands after about 0.55 s, so this
    // leaves time to settle.
    StepSeconds(1.5f);

    ASSERT_EQ(crateProbe.collisions.size(), 1u);
    const engine::Collision& onCrate = crateProbe.collisions[0];
    EXPECT_EQ(onCrate.collider, floor.GetComponent<engine::Collider>());
    EXPECT_EQ(onCrate.thisCollider, crate.GetComponent<engine::Collider>());
    // The floor has a collider but no body, so the crate's report carries a null rigidbody. The
    // floor's own report names the crate's body.
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    ASSERT_FALSE(onCrate.contacts.empty());
    EXPECT_NEAR(onCrate.contacts[0].point.y, 0, 0.05f);
    EXPECT_NEAR(glm::distance(onCrate.contacts[0].normal, Vec3(0, 1, 0)), 0, 1e-3f);
    // It hit the floor at about sqrt(2 g h) = 5.4 units per second.
    EXPECT_NEAR(onCrate.relativeVelocity.y, 5.4f, 0.3f);
    EXPECT_GT(onCrate.impulse.y, 0);

    ASSERT_EQ(floorProbe.collisions.size(), 1u);
    const engine::Collision& onFloor = floorProbe.collisions[0];
    EXPECT_EQ(onFloor.collider, crate.GetComponent<engine::Collider>());
    EXPECT_EQ(onFloor.rigidbody, &body);
    // Each side gets the contact from its own view: the normal points towards the receiver, and
    // the relative velocity changes sign with it.
    EXPECT_NEAR(glm::distance(onFloor.contacts[0].normal, Vec3(0, -1, 0)), 0, 1e-3f);
    EXPECT_NEAR(onFloor.relativeVelocity.y, -5.4f, 0.3f);

    // Resting on the floor is one contact, not a new one every step.
    StepSeconds(1.5f);
    EXPECT_EQ(crateProbe.Count("collision"), 1);
    EXPECT_EQ(floorProbe.Count("collision"), 1);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, IgnoredLayerPairFallsThroughWithoutContacts) {
    const int enemy = Layers::NameToLayer("Enemy");
    Floor();
    auto& ghost = Box("Ghost", {0, 2, 0}, {1, 1, 1}, enemy);
    Body(ghost);
    auto& probe = ghost.AddComponent<ContactProbe>();
    auto& solid = Box("Solid", {5, 2, 0}, {1, 1, 1});
    Body(solid);

    engine::Physics::IgnoreLayerCollision(Layers::kDefault, enemy);
    // Asked with the layers swapped, because ignoring a pair has to hold in both orders.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(enemy, Layers::kDefault));
    StepSeconds(1);
    // A free fall of one second covers 4.9 units, to about -2.9. The solid box on the default
    // layer shows that the floor still stops others.
    EXPECT_LT(ghost.GetTransform().Position().y, -1);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(probe.heard.size(), 0u);
}

TEST_F(PhysicsTest, KinematicBodyTouchingStaticsReportsNoCollision) {
    auto& floor = Floor();
    auto& probe = floor.AddComponent<ContactProbe>();
    // The centre at 0.4 with a half height of 0.5 sinks the block 0.1 into the floor, so the two
    // overlap from the start. Being kinematic, it must not be pushed out either.
    auto& block = Box("Block", {0, 0.4f, 0}, {1, 1, 1});
    Body(block, true);
    StepSeconds(0.5f);
    EXPECT_EQ(probe.heard.size(), 0u);
    EXPECT_NEAR(block.GetTransform().Position().y, 0.4f, 1e-5f);
}

}  // namespace
