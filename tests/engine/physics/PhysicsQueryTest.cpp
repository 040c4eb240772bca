/*
 * Builds small scenes and checks what rays, sphere casts and sphere overlaps report about them.
 * The tests on PhysicsQuery share the scene made by its constructor, and most of them walk a table
 * of cases that pairs a query with the collider names it should find. The tests on PhysicsTest
 * build their own scenes, and several change transforms, parents, layers or colliders between
 * queries, often without a simulation step, so the query itself has to notice the change. Hits are
 * told apart by the names given at creation, so names within one scene must stay distinct.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::LayerMask;
using engine::Layers;
using engine::Physics;
using engine::QueryTriggers;
using engine::Vec3;

// Looked up during static initialization, before main runs, so the layer name has to resolve by
// then. It must stay above the mask below, which is computed from it in declaration order.
const int kCivil = Layers::NameToLayer("Civil");
// Starts from the default mask, so the Ignore Raycast layer stays left out as well.
const LayerMask kNotCivil = Layers::kDefaultRaycast & ~Layers::Mask(kCivil);

// A wall across +z, a civilian ball, a trigger zone and a box on "Ignore Raycast" in front of it.
class PhysicsQuery : public PhysicsTest {
protected:
    // Sizes are full extents: the wall spans x from -15 to 15 and its near face lies at z = 10 -
    // 0.5 = 9.5. The other three stand at z = 5 in lanes of their own, x = 5, 10 and -5, so a ray
    // along +z in one lane can meet one of them and then the wall.
    PhysicsQuery() {
        Box("Wall", {0, 0, 10}, {30, 4, 1});
        Ball("Civilian", {5, 0, 5}, 0.5f, kCivil);
        Trigger("Zone", {10, 0, 5}, {2, 2, 2});
        Box("Hidden", {-5, 0, 5}, {1, 1, 1}, Layers::kIgnoreRaycast);
    }

    static std::vector<std::string> Names(const std::vector<engine::RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& h : hits)
            names.push_back(h.collider->Name());
        // Sorted because the tests assume no order among the hits. Duplicates stay in, so a
        // collider reported twice fails the comparison.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
        std::vector<std::string> names;
        for (const auto* c : colliders)
            names.push_back(c->Name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct RayCase {
    const char* name;
    // The direction goes to the query as written and need not have unit length.
    Vec3 origin, direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggers triggers;
    const char* expected;  // object hit, or "" for a miss
    // Distance and normal are compared only when a hit is expected; the cases that miss leave them
    // zero.
    float distance;
    Vec3 normal;
};

TEST_F(PhysicsQuery, RaycastFindsTheClosestHitThroughMasksAndTriggers) {
    const LayerMask all = Layers::kAll, def = Layers::kDefaultRaycast;
    const QueryTriggers hitTriggers = QueryTriggers::Collide, skipTriggers = QueryTriggers::Ignore;
    // Distances run to the near face: 9.5 for the wall, 5 - 0.5 = 4.5 for the ball and the hidden
    // box, 5 - 1 = 4 for the zone. The diagonal ray gains as much in x as in z, so it travels 9.5
    // x sqrt(2), about 13.44, and lands at x = -2 - 9.5 = -11.5, still on the wall. The ray that
    // starts at the centre of the hidden box does not report that box, although the mask includes
    // it, and reaches the wall after 9.5 - 5 = 4.5. A zero direction counts as a miss.
    const RayCase cases[] = {
        {"straight at the wall",
         {0, 0, 0},
         {0, 0, 1},
         100,
         def,
         hitTriggers,
         "Wall",
         9.5f,
         {0, 0, -1}},
        {"diagonal onto the wall",
         {-2, 0, 0},
         {-1, 0, 1},
         100,
         def,
         hitTriggers,
         "Wall",
         9.5f * 1.41421356f,
         {0, 0, -1}},
        {"too short to reach", {0, 0, 0}, {0, 0, 1}, 9, def, hitTriggers, "", 0, {}},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, 100, def, hitTriggers, "", 0, {}},
        {"civilian in the way",
         {5, 0, 0},
         {0, 0, 1},
         100,
         def,
         hitTriggers,
         "Civilian",
         4.5f,
         {0, 0, -1}},
        {"mask without Civil passes it",
         {5, 0, 0},
         {0, 0, 1},
         100,
         kNotCivil,
         hitTriggers,
         "Wall",
         9.5f,
         {0, 0, -1}},
        {"trigger hit by default",
         {10, 0, 0},
         {0, 0, 1},
         100,
         def,
         hitTriggers,
         "Zone",
         4,
         {0, 0, -1}},
        {"trigger ignored on request",
         {10, 0, 0},
         {0, 0, 1},
         100,
         def,
         skipTriggers,
         "Wall",
         9.5f,
         {0, 0, -1}},
        {"Ignore Raycast skipped by default",
         {-5, 0, 0},
         {0, 0, 1},
         100,
         def,
         hitTriggers,
         "Wall",
         9.5f,
         {0, 0, -1}},
        {"Ignore Raycast hit with every layer",
         {-5, 0, 0},
         {0, 0, 1},
         100,
         all,
         hitTriggers,
         "Hidden",
         4.5f,
         {0, 0, -1}},
        {"start inside a collider",
         {-5, 0, 5},
         {0, 0, 1},
         100,
         all,
         hitTriggers,
         "Wall",
         4.5f,
         {0, 0, -1}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, all, hitTriggers, "", 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RaycastHit hit;
        bool found =
            Physics::Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask, c.triggers);
        // An empty expected name has the terminator as its first character, which stands for a
        // miss. A wrong answer ends the whole test here, because the checks below would read a hit
        // that was never filled in.
        ASSERT_EQ(found, *c.expected != 0);
        if (!found)
            continue;
        EXPECT_EQ(hit.collider->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-3f);
        // The distance is in world units, not multiples of the given direction, hence the
        // normalizing. For the diagonal case this gives (-2, 0, 0) + 13.44 x (-0.707, 0, 0.707),
        // about (-11.5, 0, 9.5). The zero direction never gets here, since it misses.
        Vec3 expectedPoint = c.origin + engine::math::Normalized(c.direction) * c.distance;
        EXPECT_NEAR(glm::distance(hit.point, expectedPoint), 0, 1e-3f);
        EXPECT_EQ(hit.isTrigger, hit.collider->IsTrigger());
        // The fixture gives none of its objects a body.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

struct AllCase {
    const char* name;
    Vec3 origin;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;  // sorted
};

TEST_F(PhysicsQuery, RaycastAllReturnsEveryColliderCrossed) {
    const AllCase cases[] = {
        {"civilian and wall",
         {5, 0, 0},
         Layers::kAll,
         QueryTriggers::Collide,
         {"Civilian", "Wall"}},
        {"without Civil", {5, 0, 0}, kNotCivil, QueryTriggers::Collide, {"Wall"}},
        {"zone and wall", {10, 0, 0}, Layers::kAll, QueryTriggers::Collide, {"Wall", "Zone"}},
        {"triggers ignored", {10, 0, 0}, Layers::kAll, QueryTriggers::Ignore, {"Wall"}},
        {"hidden box by default",
         {-5, 0, 0},
         Layers::kDefaultRaycast,
         QueryTriggers::Collide,
         {"Wall"}},
    };
    for (const AllCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto hits = Physics::RaycastAll(c.origin, {0, 0, 1}, 100, c.mask, c.triggers);
        EXPECT_EQ(Names(hits), c.expected);
        for (const auto& h : hits) {
            // The ray runs along +z with unit length, so the distance equals the gain in z.
            EXPECT_NEAR(h.distance, h.point.z - c.origin.z, 1e-3f);
        }
    }
}

struct OverlapCase {
    const char* name;
    Vec3 center;
    float radius;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;  // sorted
};

TEST_F(PhysicsQuery, OverlapSphereFindsCollidersTouchingOrInside) {
    // From (5, 0, 5) a radius of 6 reaches the zone's side at x = 9, 4 away, and the wall's face,
    // 4.5 away, but not the hidden box, whose nearest side at x = -4.5 is 9.5 away; that is why
    // the box is absent even with every layer in the mask. A sphere wholly inside the ball still
    // counts as touching it. The near miss ends at z = 8 + 1.45 = 9.45, 0.05 before the wall.
    const OverlapCase cases[] = {
        {"small around the civilian",
         {5, 0, 5},
         1,
         Layers::kAll,
         QueryTriggers::Collide,
         {"Civilian"}},
        {"inside the civilian",
         {5, 0, 5},
         0.1f,
         Layers::kAll,
         QueryTriggers::Collide,
         {"Civilian"}},
        {"large", {5, 0, 5}, 6, Layers::kAll, QueryTriggers::Collide, {"Civilian", "Wall", "Zone"}},
        {"large without Civil",
         {5, 0, 5},
         6,
         ~Layers::Mask(kCivil),
         QueryTriggers::Collide,
         {"Wall", "Zone"}},
        {"large without triggers",
         {5, 0, 5},
         6,
         Layers::kAll,
         QueryTriggers::Ignore,
         {"Civilian", "Wall"}},
        {"just short of the wall", {0, 0, 8}, 1.45f, Layers::kAll, QueryTriggers::Collide, {}},
        {"empty sky", {0, 30, 0}, 2, Layers::kAll, QueryTriggers::Collide, {}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)),
                  c.expected);
    }
}

TEST_F(PhysicsQuery, SphereCastStopsWhereTheSphereTouches) {
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->Name(), "Wall");
    // The distance is how far the centre travels, 9.5 - 0.5 = 9, while the point lies on the
    // wall's surface at 9.5.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-2f);
}

TEST_F(PhysicsTest, ColliderMovedByItsTransformIsHitWhereItIsNow) {
    auto& crate = Box("Crate", {0, 0, 5}, {1, 1, 1});
    auto& holder = engine::GameObject::Create("Holder");
    auto& lid = Box("Lid", {0, 0, 0}, {1, 1, 1});
    lid.GetTransform().SetParent(&holder.GetTransform());
    engine::RaycastHit hit;
    // The lid still surrounds the origin here. The ray starts inside it, so it is passed over and
    // the crate is the first hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
    EXPECT_EQ(hit.collider->Name(), "Crate");

    // One collider moves by its own transform, the other only through its parent. No step runs
    // before the next three queries, so they must find the new places themselves.
    crate.GetTransform().SetPosition({20, 0, 5});
    holder.GetTransform().SetPosition({-20, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, 50, hit));
    EXPECT_EQ(hit.collider->Name(), "Crate");
    ASSERT_TRUE(Physics::Raycast({-20, 0, 0}, {0, 0, 1}, 50, hit));
    EXPECT_EQ(hit.collider->Name(), "Lid");

    // At four times the width the crate covers x from 18 to 22, so the ray at 21.8 hits; unscaled
    // it would end at 20.5. A step runs before this query, unlike after the moves above.
    crate.GetTransform().SetLocalScale({4, 1, 1});
    StepFrames(1);
    ASSERT_TRUE(Physics::Raycast({21.8f, 0, 0}, {0, 0, 1}, 50, hit));
    EXPECT_EQ(hit.collider->Name(), "Crate");
}

// Queries in a row scan the transforms once; each kind of change in between must still show.
TEST_F(PhysicsTest, QueriesInARowSeeEveryChangeBetweenThem) {
    auto& crate = Box("Crate", {0, 0, 5}, {1, 1, 1});
    auto& holder = engine::GameObject::Create("Holder");
    holder.GetTransform().SetPosition({-20, 0, 0});
    engine::RaycastHit hit;
    // An expected hit has to hold three times in a row, so the later queries, with nothing changed
    // in between, must agree with the first. The first miss returns at once, and the name is read
    // only after a hit.
    auto hitsCrateAt = [&](float x) {
        for (int i = 0; i < 3; ++i) {
            if (!Physics::Raycast({x, 0, 0}, {0, 0, 1}, 50, hit) || hit.collider->Name() != "Crate")
                return false;
        }
        return true;
    };
    EXPECT_TRUE(hitsCrateAt(0));
    crate.GetTransform().SetPosition({10, 0, 5});
    EXPECT_FALSE(hitsCrateAt(0)) << "moved";
    EXPECT_TRUE(hitsCrateAt(10));
    crate.SetLayer(Layers::kIgnoreRaycast);
    EXPECT_FALSE(hitsCrateAt(10)) << "on a layer the default mask leaves out";
    crate.SetLayer(0);
    EXPECT_TRUE(hitsCrateAt(10));
    // With false the local position (10, 0, 5) is kept and now counts from the holder at x = -20,
    // which puts the crate at x = -10. Keeping the world position would leave it at 10.
    crate.GetTransform().SetParent(&holder.GetTransform(), false);
    EXPECT_TRUE(hitsCrateAt(-10)) << "under a parent, its local place counts from there";

    // The ghost is queried once while the mask leaves it out, so the layer change below has to
    // bring in a collider that earlier queries have already passed over.
    auto& ghost = Box("Ghost", {30, 0, 5}, {1, 1, 1}, Layers::kIgnoreRaycast);
    EXPECT_FALSE(Physics::Raycast({30, 0, 0}, {0, 0, 1}, 50, hit));
    ghost.SetLayer(0);
    ASSERT_TRUE(Physics::Raycast({30, 0, 0}, {0, 0, 1}, 50, hit)) << "onto a layer the mask takes";
    EXPECT_EQ(hit.collider->Name(), "Ghost");
}

// A move high above a body reaches it through every parent, also when nothing read the pose
// in between (its world pose is not cached then).
TEST_F(PhysicsTest, BodyFollowsAGrandParentMovedAfterAQuery) {
    auto& yard = engine::GameObject::Create("Yard");
    auto& holder = engine::GameObject::Create("Holder");
    holder.GetTransform().SetParent(&yard.GetTransform());
    auto& crate = Box("Crate", {0, 0, 5}, {1, 1, 1});
    // Without gravity the steps below cannot drop the crate out of the rays, which all run at y =
    // 0.
    Body(crate).SetUseGravity(false);
    crate.GetTransform().SetParent(&holder.GetTransform());
    engine::RaycastHit hit;
    auto hitsCrateAt = [&](float x) {
        return Physics::Raycast({x, 0, 0}, {0, 0, 1}, 50, hit) && hit.collider->Name() == "Crate";
    };
    ASSERT_TRUE(hitsCrateAt(0));
    yard.GetTransform().SetPosition({10, 0, 0});
    EXPECT_TRUE(hitsCrateAt(10)) << "once";
    EXPECT_FALSE(hitsCrateAt(0));
    // The second move comes with no query after the first, so it must not be lost because the
    // first is still pending.
    yard.GetTransform().SetPosition({20, 0, 0});
    yard.GetTransform().SetPosition({30, 0, 0});
    EXPECT_TRUE(hitsCrateAt(30)) << "twice between queries";
    // This move falls between two steps with no query before the second one, so the step must not
    // put the body back at x = 30.
    StepFrames(1);
    yard.GetTransform().SetPosition({-10, 0, 0});
    StepFrames(1);
    EXPECT_TRUE(hitsCrateAt(-10)) << "between steps";
}

struct CrossedCase {
    const char* name;
    float distance;
    bool hasBody;
    bool isTrigger;
};

TEST_F(PhysicsTest, EveryHitOfRaycastAllCarriesItsOwnPointNormalAndBody) {
    Box("Wall", {0, 0, 10}, {30, 4, 1});
    Trigger("Zone", {0, 0, 6}, {2, 2, 2});
    auto& drone = Ball("Drone", {0, 0, 3}, 0.5f);
    Body(drone).SetUseGravity(false);
    const CrossedCase cases[] = {
        {"Drone", 2.5f, true, false},
        {"Zone", 5, false, true},
        {"Wall", 9.5f, false, false},
    };
    const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Layers::kAll);
    // The count together with the lookup by name shows that the hits are exactly these three, in
    // whatever order they come.
    ASSERT_EQ(hits.size(), std::size(cases));
    for (const CrossedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = std::find_if(hits.begin(), hits.end(), [&](const engine::RaycastHit& h) {
            return h.collider->Name() == c.name;
        });
        ASSERT_NE(hit, hits.end());
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::distance(hit->point, Vec3(0, 0, c.distance)), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(hit->normal, Vec3(0, 0, -1)), 0, 1e-3f);
        EXPECT_EQ(hit->rigidbody != nullptr, c.hasBody);
        EXPECT_EQ(hit->rigidbody, hit->collider->AttachedRigidbody());
        EXPECT_EQ(hit->isTrigger, c.isTrigger);
    }
}

TEST_F(PhysicsTest, HitOnAChildColliderNamesTheChildAndItsBody) {
    auto& cart = engine::GameObject::Create("Cart");
    // The cart has a body but no collider, and the wheel has a collider but no body of its own.
    // Parenting makes the wheel part of the cart's body, so the hit names the child as collider
    // and the parent's body as rigidbody.
    Body(cart).SetUseGravity(false);
    auto& wheel = Ball("Wheel", {2, 0, 0}, 0.5f);
    wheel.GetTransform().SetParent(&cart.GetTransform());
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 0, -5}, {0, 0, 1}, 50, hit));
    EXPECT_EQ(hit.collider, wheel.GetComponent<engine::SphereCollider>());
    EXPECT_EQ(hit.rigidbody, cart.GetComponent<engine::Rigidbody>());
    EXPECT_EQ(hit.collider->AttachedRigidbody(), hit.rigidbody);

    // Disabling the collider must hide it from the very next query, without a step.
    wheel.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({2, 0, -5}, {0, 0, 1}, 50, hit));
}

}  // namespace
