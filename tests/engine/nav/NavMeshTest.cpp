/*
 * Loads small scenes made in code and asks the navigation mesh built from them for nearest points
 * and paths. A test passes its boxes and settings to LoadScene as a callback, and the mesh comes
 * out of that load, so whatever shapes it has to be placed inside the callback; queries and agents
 * come afterwards. The queries are static calls that name no scene and fill a hit or path owned by
 * the test. Build errors are read from errorLines after the load.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "tests/engine/nav/NavTestWorld.h"

using engine::NavMesh;
using engine::NavMeshHit;
using engine::Vec3;

namespace {

// The default agent radius of 0.5 keeps the mesh that far inside the ground's edge, and up to a
// 0.2 cell more where the edge is a drop.
constexpr float kCell = 0.2f;
// 15 is half of the 30 unit ground and the last term is half of the possible extra cell. That
// gives 14.4, the middle of the range 14.3 to 14.5, so a tolerance of kCell covers both ends.
constexpr float kEdge = 15 - 0.5f - 0.5f * kCell;

struct SampleCase {
    const char* name;
    Vec3 source;
    float maxDistance;
    int areaMask;
    bool found;
    Vec3 expected;
};

const SampleCase kSampleCases[] = {
    {"on the ground", {3, 0, 2}, 0.5f, NavMesh::kAllAreas, true, {3, 0, 2}},
    {"above the ground", {3, 1, 2}, 1.5f, NavMesh::kAllAreas, true, {3, 0, 2}},
    {"walkable area bit", {3, 0, 2}, 0.5f, 1 << NavMesh::kWalkableArea, true, {3, 0, 2}},
    {"beside the edge", {16, 0, 0}, 2, NavMesh::kAllAreas, true, {kEdge, 0, 0}},
    {"beside a corner", {16, 0, 16}, 3, NavMesh::kAllAreas, true, {kEdge, 0, kEdge}},
    {"edge beyond reach", {16, 0, 0}, 1, NavMesh::kAllAreas, false, {}},
    {"far off the mesh", {20, 0, 0}, 2, NavMesh::kAllAreas, false, {}},
    {"high above", {3, 5, 2}, 1, NavMesh::kAllAreas, false, {}},
    {"no area in the mask", {3, 0, 2}, 0.5f, 0, false, {}},
};

}  // namespace

TEST_F(NavTestWorld, SamplePositionFindsTheNearestMeshPointWithinReach) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    for (const SampleCase& c : kSampleCases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        // The lines below depend on this result, so a mismatch ends the whole test here and the
        // remaining cases do not run.
        ASSERT_EQ(NavMesh::SamplePosition(c.source, c.maxDistance, hit, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found)
            continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, kCell);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.01f);
        EXPECT_NEAR(hit.position.z, c.expected.z, kCell);
        EXPECT_NEAR(hit.distance, engine::math::Distance(c.source, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_EQ(hit.mask, 1 << NavMesh::kWalkableArea);
    }
}

TEST_F(NavTestWorld, SourcesAreReadThroughTheirTransform) {
    LoadScene([](engine::Scene& scene) {
        // A long plank turned 90 degrees: it runs along x in the world, not along z.
        auto& plank = AddBox(scene, {50, 2, 0}, {2, 1, 10});
        // Turned, the plank covers x 45 to 55 and z -1 to 1, with its top at 2 + 0.5 = 2.5. The
        // first probe below lies on it only when the rotation is applied, the second only when it
        // is ignored.
        plank.GetTransform().SetEulerAngles({0, 90, 0});
    });
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({53.5f, 2.5f, 0}, 0.2f, hit, NavMesh::kAllAreas));
    EXPECT_NEAR(hit.position.y, 2.5f, 0.1f);
    EXPECT_FALSE(NavMesh::SamplePosition({50, 2.5f, 3.5f}, 0.2f, hit, NavMesh::kAllAreas));
}

TEST_F(NavTestWorld, BuildSettingsOfTheSceneApply) {
    LoadScene([](engine::Scene& scene) {
        AddGround(scene, 30);
        engine::NavMeshBuildConfig config;
        config.agentRadius = 1;
        AddObject(scene, "Nav", Vec3(0))
            .AddComponent<engine::NavMeshBuildSettings>()
            .SetConfig(config);
    });
    NavMeshHit hit;
    // With radius 1 the mesh ends near 15 - 1 - 0.1 = 13.9, which is 2.1 from the source, so a
    // reach of 3 is enough.
    ASSERT_TRUE(NavMesh::SamplePosition({16, 0, 0}, 3, hit, NavMesh::kAllAreas));
    // Further in than the default radius ever leaves it (see kEdge).
    EXPECT_NEAR(hit.position.x, 15 - 1 - 0.5f * kCell, kCell);
    EXPECT_LT(hit.position.x, kEdge - kCell);
}

TEST_F(NavTestWorld, BadBuildSettingsAreReportedAndBuildNoMesh) {
    LoadScene([](engine::Scene& scene) {
        AddGround(scene, 30);
        auto& holder = AddObject(scene, "Level", Vec3(0));
        // The settings sit one level down so that the error has to give the path 'Level/Nav' and
        // not just the object's own name.
        auto& nav = engine::GameObject::Create("Nav", &holder.GetTransform());
        engine::NavMeshBuildConfig config;
        config.cellSize = 0;
        nav.AddComponent<engine::NavMeshBuildSettings>().SetConfig(config);
    });
    // Checked with ASSERT because the next lines index the first entry.
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_NE(errorLines[0].find("scene 'NavTest'"), std::string::npos) << errorLines[0];
    EXPECT_NE(errorLines[0].find("NavMeshBuildSettings on 'Level/Nav': _cellSize"),
              std::string::npos)
        << errorLines[0];
    EXPECT_FALSE(NavMesh::Exists());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1, hit, NavMesh::kAllAreas));
    auto& agent = SpawnAgent({0, 0, 0});
    EXPECT_FALSE(agent.SetDestination({3, 0, 0}));
}

TEST_F(NavTestWorld, SceneWithoutSourcesHasNoMeshAndNoError) {
    // The scene has an object but no NavMeshSource. That counts as a scene without navigation, not
    // as a failed build.
    LoadScene([](engine::Scene& scene) { AddObject(scene, "Empty", Vec3(0)); });
    EXPECT_FALSE(NavMesh::Exists());
    EXPECT_TRUE(errorLines.empty());
}

TEST_F(NavTestWorld, CalculatePathGoesAroundWallsAndStopsShortOfIslands) {
    LoadScene([](engine::Scene& scene) {
        AddGround(scene, 30);
        AddBox(scene, {0, 1, 0}, {1, 2, 12});      // a wall across the way
        AddBox(scene, {10, 1.5f, 10}, {4, 3, 4});  // an island, its top out of reach
    });
    engine::NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(FlatDistance(path.corners.front(), {-5, 0, 0}), 0.01f);
    EXPECT_LT(FlatDistance(path.corners.back(), {5, 0, 0}), 0.01f);
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        length += engine::math::Distance(path.corners[i - 1], path.corners[i]);
    }
    // The straight line is 10 units, but the wall reaches z = 6 on both sides. Even a path
    // touching its very end would take 2 x sqrt(25 + 36) = 15.6.
    EXPECT_GT(length, 15);

    // An unreachable goal still returns true, with a path that ends on the ground beside the
    // island. Its side is 2 units from the centre and the agent radius adds 0.5, so the limit of
    // 3.5 leaves about a unit to spare.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {10, 3, 10}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::Partial);
    EXPECT_NEAR(path.corners.back().y, 0, 0.01f);
    EXPECT_LT(FlatDistance(path.corners.back(), {10, 0, 10}), 3.5f);

    // The goal is 25 units beyond the ground, with no mesh near it. The path object is reused, so
    // the call also has to replace the Partial status left by the previous one.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {40, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::Invalid);
}
