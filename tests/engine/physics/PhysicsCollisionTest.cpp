/*
 * Checks which pairs of objects collide, what the contact callbacks report, and where bodies and
 * shapes are found by queries. ContactProbe components record the events that reach their object
 * while the world is stepped, and the tests then read those records together with resting heights.
 * Raycasts confirm that the collision shapes are where the Transforms say. Probes and layer rules
 * are set up before the steps that they are meant to observe or affect.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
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
    StepSeconds(1.5f);

    // An assertion that ends the test, because the next line indexes the first record.
    ASSERT_EQ(crateProbe.collisions.size(), 1u);
    const engine::Collision& onCrate = crateProbe.collisions[0];
    EXPECT_EQ(onCrate.collider, floor.GetComponent<engine::Collider>());
    EXPECT_EQ(onCrate.thisCollider, crate.GetComponent<engine::Collider>());
    // The floor has a collider but no body, so the crate's side of the report carries no
    // rigidbody, while the floor's side names the crate's.
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    ASSERT_FALSE(onCrate.contacts.empty());
    EXPECT_NEAR(onCrate.contacts[0].point.y, 0, 0.05f);
    // The normal points towards the object that receives the report: up for the crate, down for
    // the floor. The relative velocity is the other object's minus the receiver's, so the crate,
    // falling at -5.4, sees 0 - (-5.4) = 5.4 and the floor sees -5.4.
    EXPECT_NEAR(glm::distance(onCrate.contacts[0].normal, Vec3(0, 1, 0)), 0, 1e-3f);
    // It hit the floor at about sqrt(2 g h) = 5.4 units per second.
    EXPECT_NEAR(onCrate.relativeVelocity.y, 5.4f, 0.3f);
    EXPECT_GT(onCrate.impulse.y, 0);

    ASSERT_EQ(floorProbe.collisions.size(), 1u);
    const engine::Collision& onFloor = floorProbe.collisions[0];
    EXPECT_EQ(onFloor.collider, crate.GetComponent<engine::Collider>());
    EXPECT_EQ(onFloor.rigidbody, &body);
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

    // Set after both boxes exist, so the rule must reach objects already in the scene. The check
    // below swaps the two layers, since the pair has no order.
    engine::Physics::IgnoreLayerCollision(Layers::kDefault, enemy);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(enemy, Layers::kDefault));
    StepSeconds(1);
    // A free fall of one second covers about 4.9 units, from y = 2 to -2.9, well past the floor.
    // The solid box shows that the floor still holds the default layer.
    EXPECT_LT(ghost.GetTransform().Position().y, -1);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(probe.heard.size(), 0u);
}

TEST_F(PhysicsTest, KinematicBodyTouchingStaticsReportsNoCollision) {
    auto& floor = Floor();
    auto& probe = floor.AddComponent<ContactProbe>();
    // The bottom of the block is at 0.4 - 0.5 = -0.1, so it overlaps the floor from the start. It
    // must neither be reported nor pushed out.
    auto& block = Box("Block", {0, 0.4f, 0}, {1, 1, 1});
    Body(block, true);
    StepSeconds(0.5f);
    EXPECT_EQ(probe.heard.size(), 0u);
    EXPECT_NEAR(block.GetTransform().Position().y, 0.4f, 1e-5f);
}

TEST_F(PhysicsTest, DebrisLandsOnGroundAndBodiesButPassesDebrisAndTriggers) {
    Floor();
    auto debris = [&](const std::string& name, const Vec3& position) -> engine::GameObject& {
        auto& go = Box(name, position, {0.6f, 0.6f, 0.6f});
        Body(go).SetDebris(true);
        return go;
    };
    auto& lower = debris("Lower", {0, 0.3f, 0});
    // Dropped straight above the lower piece. Both must end at 0.3, half their height; if debris
    // collided with debris, this one would rest at 0.9.
    auto& upper = debris("Upper", {0, 2.5f, 0});
    auto& crate = Box("Crate", {3, 0.5f, 0}, {1, 1, 1});
    Body(crate);
    auto& onCrate = debris("On Crate", {3, 2.5f, 0});
    auto& zone = Trigger("Zone", {-4, 1, 0}, {2, 2, 2});
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    auto& throughZone = debris("Through Zone", {-4, 3, 0});
    auto& throughProbe = throughZone.AddComponent<ContactProbe>();
    StepSeconds(2);

    EXPECT_NEAR(lower.GetTransform().Position().y, 0.3f, 0.02f);
    EXPECT_NEAR(upper.GetTransform().Position().y, 0.3f, 0.02f);
    // The crate's top is at 1 and half the debris is 0.3, so it rests on the crate at 1.3.
    EXPECT_NEAR(onCrate.GetTransform().Position().y, 1.3f, 0.03f);
    EXPECT_NEAR(throughZone.GetTransform().Position().y, 0.3f, 0.02f);
    // The zone spans y = 0 to 2 and the debris falls from 3 to the floor right through it, yet
    // neither side hears of the trigger.
    EXPECT_EQ(zoneProbe.heard.size(), 0u);
    EXPECT_EQ(throughProbe.Count("enter"), 0);
    EXPECT_EQ(throughProbe.Count("collision", "Floor"), 1);
    // Shots still hit it.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10, hit));
    // The name belongs to the debris, whose top at 1.6 the ray meets before the crate's top at 1.
    EXPECT_EQ(hit.collider->Name(), "On Crate");
}

TEST_F(PhysicsTest, KinematicBodyWithoutCollidersIsFoundWhereItsTransformIs) {
    auto& bone = engine::GameObject::Create("Bone");
    auto& body = Body(bone, true);
    StepSeconds(0.1f);
    bone.GetTransform().SetPosition({2, 1, 0});
    StepSeconds(0.1f);
    bone.GetTransform().SetPosition({4, 1, 0});
    // The last move is not followed by a step, so the body's position must come from the Transform
    // as it is now, not from the last simulated pose at x = 2.
    EXPECT_NEAR(glm::distance(body.Position(), Vec3(4, 1, 0)), 0, 1e-5f);

    bone.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    engine::RaycastHit hit;
    // The collider was added with no step since, and the ray must already find it: centre 1 plus
    // half the size gives a top at 1.5.
    ASSERT_TRUE(engine::Physics::Raycast({4, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
}

// A hull away from its object's origin: the body turns about the hull's centre and the shape
// stays where the points are.
TEST_F(PhysicsTest, BodyOfAnOffCentreHullLandsWhereItsPointsAre) {
    Floor();
    auto& slab = engine::GameObject::Create("Slab");
    slab.GetTransform().SetPosition({0, 2, 0});
    std::vector<Vec3> points;
    // The eight corners of a slab centred on (2.5, 0.25, 0), with its underside at local y = 0.
    for (float x : {2.0f, 3.0f})
        for (float y : {0.0f, 0.5f})
            for (float z : {-1.0f, 1.0f})
                points.push_back({x, y, z});
    slab.AddComponent<engine::MeshCollider>().SetPoints(points);
    Body(slab);
    StepSeconds(2);

    // With the underside at local y = 0, the object's own origin comes to rest at floor height. An
    // origin confused with the hull's centre would be off by 0.25 here and by 2.5 in x.
    EXPECT_NEAR(slab.GetTransform().Position().y, 0, 0.03f);
    EXPECT_NEAR(slab.GetTransform().Position().x, 0, 0.1f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({2.5f, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->Name(), "Slab");
    EXPECT_NEAR(hit.point.y, 0.5f, 0.03f);
    // The ray ends at y = 0.1, just above the floor, so it can only hit a slab wrongly placed
    // around the object's origin.
    EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4.9f, hit));
}

}  // namespace
