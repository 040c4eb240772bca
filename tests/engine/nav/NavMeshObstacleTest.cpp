/*
 * Checks how obstacles change the way agents walk, both when they carve the mesh and when they are
 * only steered around. Agents walk between fixed points while their positions are sampled every
 * frame, and the range of z or the closest approach shows which way they went.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/NavMeshObstacle.h"
#include "tests/engine/nav/NavTestWorld.h"

using engine::NavMeshObstacle;
using engine::Vec3;

namespace {

// Ground 24 square split by a wall along x = 0 with two 3-wide gaps, around z = -5 and z = 5.
void GapsScene(engine::Scene& scene) {
    // The three boxes cover z from -12 to -6.5, -3.5 to 3.5 and 6.5 to 12. That is why the tests
    // use 3.5 as the inner edge of a gap.
    NavTestWorld::AddGround(scene, 24);
    NavTestWorld::AddBox(scene, {0, 1, -9.25f}, {1, 2, 5.5f});
    NavTestWorld::AddBox(scene, {0, 1, 0}, {1, 2, 7});
    NavTestWorld::AddBox(scene, {0, 1, 9.25f}, {1, 2, 5.5f});
}

NavMeshObstacle& SpawnObstacle(const Vec3& position) {
    auto& object = engine::GameObject::Create("Obstacle");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<NavMeshObstacle>();
}

}  // namespace

class NavObstacleTest : public NavTestWorld {
protected:
    // Walks `agent` to `to` and returns the lowest and highest z it passed.
    std::pair<float, float> WalkRange(engine::NavMeshAgent& agent, const Vec3& to) {
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. The walk
        // lasts the full frame count even after arrival.
        EXPECT_TRUE(agent.SetDestination(to));
        float low = std::numeric_limits<float>::max(), high = -low;
        for (int frame = 0; frame < 15 * 60; ++frame) {
            StepFrames(1);
            low = std::min(low, PositionOf(agent).z);
            high = std::max(high, PositionOf(agent).z);
        }
        EXPECT_LT(FlatDistance(PositionOf(agent), to), 0.15f);
        return {low, high};
    }
};

TEST_F(NavObstacleTest, CarvingObstacleSendsAgentsThroughTheOtherGapAndFollowsWhenMoved) {
    LoadScene(GapsScene);
    auto& agent = SpawnAgent({-5, 0, 5});
    // Open gaps: straight through the near one.
    auto [low, high] = WalkRange(agent, {5, 0, 5});
    EXPECT_GT(low, 3.5f);

    auto& plug = SpawnObstacle({0, 1, 5});
    // Centred on z = 5, a depth of 3 fills the gap exactly, from 3.5 to 6.5.
    plug.SetSize({1, 2, 3});
    plug.SetCarving(true);
    // The agent is still where the last walk left it, so this is the trip back. It starts at z =
    // 5, so only the lowest z can show a detour.
    std::tie(low, high) = WalkRange(agent, {-5, 0, 5});
    EXPECT_LT(low, -3.5f) << "went through the plugged gap";

    plug.GetTransform().SetPosition({0, 1, -5});
    std::tie(low, high) = WalkRange(agent, {5, 0, 5});
    EXPECT_GT(low, 3.5f) << "the carve did not follow the obstacle";

    plug.SetEnabled(false);
    auto& second = SpawnAgent({-5, 0, -5});
    std::tie(low, high) = WalkRange(second, {5, 0, -5});
    EXPECT_LT(high, -3.5f) << "the carve stayed after the obstacle was disabled";
}

TEST_F(NavObstacleTest, AgentSwitchedOnWhereItsObstacleWentOffStandsInPlace) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 20); });
    auto& object = engine::GameObject::Create("Worker");
    object.GetTransform().SetPosition({2, 0, 3});
    auto& obstacle = object.AddComponent<NavMeshObstacle>();
    obstacle.SetShape(engine::NavMeshObstacleShape::Capsule);
    obstacle.SetCenter({0, 1, 0});
    obstacle.SetCarving(true);
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    agent.SetEnabled(false);
    StepFrames(2);

    // The steps before this ran with the obstacle on and the agent off. Both switch within one
    // frame, and the agent must join at its own spot, not at the rim of the carved hole.
    obstacle.SetEnabled(false);
    agent.SetEnabled(true);
    StepFrames(1);
    EXPECT_LT(FlatDistance(PositionOf(agent), {2, 0, 3}), 0.05f);
}

TEST_F(NavObstacleTest, NonCarvingObstacleIsSteeredAround) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    auto& post = SpawnObstacle({0, 0, 0});
    post.SetShape(engine::NavMeshObstacleShape::Capsule);
    post.SetCenter({0, 1, 0});
    // A straight walk would pass almost through the post's centre, so any real clearance comes
    // from steering.
    auto& agent = SpawnAgent({-5, 0, 0.05f});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    float closest = std::numeric_limits<float>::max();
    for (int frame = 0; frame < 8 * 60; ++frame) {
        StepFrames(1);
        closest = std::min(closest, FlatDistance(PositionOf(agent), {0, 0, 0}));
    }
    // Post radius 0.5 plus agent radius 0.5.
    EXPECT_GT(closest, 0.8f);
    EXPECT_LT(FlatDistance(PositionOf(agent), {5, 0, 0}), 0.2f);
}
