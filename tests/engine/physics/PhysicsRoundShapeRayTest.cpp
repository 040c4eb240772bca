/*
 * Checks ray casts against capsules and spheres whose exact hits can be worked out by hand. The
 * fixture's constructor places four shapes well apart, and neither test steps the world, so the
 * queries have to see the shapes just as the transforms leave them. One test runs a table of
 * single rays and compares the collider, distance, normal, point and body of each hit. The other
 * sends rays along the row of shapes to check which is nearest and how many are crossed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::Physics;
using engine::Vec3;

// Capsules and spheres as characters carry them: upright, lying, scaled, and on a body.
class RoundShapeRays : public PhysicsTest {
protected:
    // Half the height less the radius gives the half length of the axis: 4 / 2 - 1 = 1 for the
    // pillar, which with its caps reaches from y -2 to 2.
    RoundShapeRays() {
        Capsule("Pillar", {0, 0, 10}, 1, 4);  // axis from y -1 to 1
        auto& log = Capsule("Log", {20, 0, 10}, 0.5f, 3);
        log.GetTransform().SetEulerAngles({0, 0, 90});  // axis from x 19 to 21
        auto& ball = Ball("Ball", {-20, 0, 10}, 0.5f);
        ball.GetTransform().SetLocalScale(Vec3(2));  // radius 1
        auto& cart = engine::GameObject::Create("Cart");
        cart.GetTransform().SetPosition({40, 0, 10});
        Body(cart).SetUseGravity(false);
        auto& rider = Capsule("Rider", {40, 0, 10}, 0.5f, 2);
        // The rider was placed in world space first, and the table expects it still at x 40, so
        // SetParent has to keep the world position.
        rider.GetTransform().SetParent(&cart.GetTransform());
    }

    static engine::GameObject& Capsule(const std::string& name, const Vec3& position, float radius,
                                       float height) {
        auto& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        return go;
    }
};

struct RoundCase {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    const char* expected;  // "" for a miss
    float distance;
    Vec3 normal;
    bool onBody;
};

TEST_F(RoundShapeRays, RaysMeetSidesAndCapsExactly) {
    const float r2 = std::sqrt(2.0f);
    const RoundCase cases[] = {
        {"pillar side", {0, 0, 0}, {0, 0, 1}, 100, "Pillar", 9, {0, 0, -1}, false},
        {"pillar side off centre",
         {0.6f, 0.5f, 0},
         {0, 0, 1},
         100,
         "Pillar",
         9.2f,
         {0.6f, 0, -0.8f},
         false},
        {"pillar side, diagonal",
         {-10, 0, 0},
         {1, 0, 1},
         100,
         "Pillar",
         10 * r2 - 1,
         Vec3(-1, 0, -1) / r2,
         false},
        {"pillar top cap", {0, 10, 10}, {0, -1, 0}, 100, "Pillar", 8, {0, 1, 0}, false},
        {"pillar cap off centre",
         {0.6f, 10, 10},
         {0, -1, 0},
         100,
         "Pillar",
         8.2f,
         {0.6f, 0.8f, 0},
         false},
        {"pillar bottom cap", {0, -10, 10}, {0, 1, 0}, 100, "Pillar", 8, {0, -1, 0}, false},
        {"just past the pillar's side", {1.01f, 0, 0}, {0, 0, 1}, 100, "", 0, {}, false},
        {"just past the pillar's cap", {0.9f, 1.5f, 0}, {0, 0, 1}, 100, "", 0, {}, false},
        {"starting inside the pillar", {0, 1.5f, 10}, {0, 0, 1}, 100, "", 0, {}, false},
        {"stopping short", {0, 0, 0}, {0, 0, 1}, 8.9f, "", 0, {}, false},
        {"lying log's side", {20, 0, 0}, {0, 0, 1}, 100, "Log", 9.5f, {0, 0, -1}, false},
        {"lying log's end", {30, 0, 10}, {-1, 0, 0}, 100, "Log", 8.5f, {1, 0, 0}, false},
        {"scaled ball", {-20, 0, 0}, {0, 0, 1}, 100, "Ball", 9, {0, 0, -1}, false},
        {"rider on a cart", {40, 0, 0}, {0, 0, 1}, 100, "Rider", 9.5f, {0, 0, -1}, true},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, c.maxDistance, hit);
        // The assertion ends the test on a mismatch, before a hit without a collider could be read
        // below.
        ASSERT_EQ(found, *c.expected != 0);
        if (!found)
            continue;
        EXPECT_EQ(hit.collider->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-4f);
        // Directions in the table need not be unit length, while distances are in world units: the
        // diagonal gives 10 * 1.414 - 1, about 13.14.
        const Vec3 point = c.origin + engine::math::Normalized(c.direction) * c.distance;
        EXPECT_NEAR(glm::distance(hit.point, point), 0, 1e-4f);
        EXPECT_EQ(hit.rigidbody != nullptr, c.onBody);
    }
}

TEST_F(RoundShapeRays, NearestOfShapesInLineIsTheHitAndAllAreCrossedOnce) {
    // Along x at z = 10: the ball, the pillar, the log and the rider.
    engine::RaycastHit hit;
    // The rider's near side is at x 40.5, and 60 - 40.5 = 19.5.
    ASSERT_TRUE(Physics::Raycast({60, 0, 10}, {-1, 0, 0}, 200, hit));
    EXPECT_EQ(hit.collider->Name(), "Rider");
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({-40, 0, 10}, {1, 0, 0}, 200, hit));
    EXPECT_EQ(hit.collider->Name(), "Ball");
    EXPECT_NEAR(hit.distance, 19, 1e-4f);

    const auto all = Physics::RaycastAll({-40, 0, 10}, {1, 0, 0}, 200);
    // The cart has no collider of its own, so it adds nothing to the four shapes.
    EXPECT_EQ(all.size(), 4u);
}

}  // namespace
