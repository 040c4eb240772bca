#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/nav/NavTestWorld.h"
#include "tests/support/Sanitizers.h"

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshHit;
using engine::Vec3;

namespace {

// Ground 30 square with a wall across the way: x from -0.5 to 0.5, z from -6 to 6, 2 high.
void WallScene(engine::Scene& scene) {
    NavTestWorld::AddGround(scene, 30);
    NavTestWorld::AddBox(scene, {0, 1, 0}, {1, 2, 12});
}

bool InsideWall(const Vec3& p) {
    return std::abs(p.x) < 0.5f && std::abs(p.z) < 6;
}

bool OnMesh(const Vec3& p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, 0.1f, hit, NavMesh::kAllAreas);
}

}  // namespace

TEST_F(NavTestWorld, AgentWalksAroundAWallToItsDestination) {
    LoadScene(WallScene);
    auto& agent = SpawnAgent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // Nothing is known yet: the agent must not look arrived.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());

    StepFrames(1);
    for (int i = 0; i < 30 && agent.PathPending(); ++i)
        StepFrames(1);
    ASSERT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    // Around the wall's end at z = 6.6 rather than 10 straight through it.
    EXPECT_GT(agent.RemainingDistance(), 15.0f);

    bool facedWhereItWalked = false;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        StepFrames(1);
        const Vec3 p = PositionOf(agent);
        ASSERT_FALSE(InsideWall(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
        const Vec3 v = agent.Velocity();
        if (engine::math::Magnitude(v) > 3) {
            const Vec3 forward = agent.GetTransform().Forward();
            facedWhereItWalked |= glm::dot(forward, engine::math::Normalized(v)) > 0.95f;
        }
    }
    EXPECT_TRUE(facedWhereItWalked);
    // Arrived exactly, so "remaining no more than a stopping distance of 0" holds.
    EXPECT_EQ(agent.RemainingDistance(), 0);
    EXPECT_LT(FlatDistance(PositionOf(agent), {5, 0, 0}), 0.02f);
    EXPECT_NEAR(PositionOf(agent).y, 0, 0.01f);
}

TEST_F(NavTestWorld, AgentStopsAtItsStoppingDistance) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    auto& agent = SpawnAgent({-6, 0, 0});
    agent.SetStoppingDistance(2);
    agent.SetDestination({6, 0, 0});
    StepSeconds(8);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_NEAR(agent.RemainingDistance(), 2, 0.2f);
    EXPECT_NEAR(PositionOf(agent).x, 4, 0.2f);
    EXPECT_LT(engine::math::Magnitude(agent.Velocity()), 0.05f);
}

TEST_F(NavTestWorld, StoppedAgentHaltsKeepsItsPathAndResumes) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    auto& agent = SpawnAgent({-10, 0, 0});
    agent.SetDestination({10, 0, 0});
    StepSeconds(1);
    agent.SetIsStopped(true);
    StepSeconds(1.5f);  // braking
    const Vec3 halted = PositionOf(agent);
    StepSeconds(1);
    EXPECT_LT(engine::math::Distance(PositionOf(agent), halted), 0.01f);
    EXPECT_TRUE(agent.HasPath());
    agent.SetIsStopped(false);
    StepSeconds(8);
    EXPECT_LT(FlatDistance(PositionOf(agent), {10, 0, 0}), 0.15f);
}

TEST_F(NavTestWorld, NothingMovesAtTimeScaleZero) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    auto& agent = SpawnAgent({-10, 0, 0});
    agent.SetDestination({10, 0, 0});
    StepSeconds(1);
    engine::Time::SetTimeScale(0);
    const Vec3 before = PositionOf(agent);
    StepSeconds(1);
    EXPECT_EQ(PositionOf(agent), before);
    engine::Time::SetTimeScale(1);
    StepSeconds(0.5f);
    EXPECT_GT(engine::math::Distance(PositionOf(agent), before), 0.5f);
}

TEST_F(NavTestWorld, DestinationSetEveryFrameOnACreepingTargetKeepsThePath) {
    LoadScene(WallScene);
    auto& agent = SpawnAgent({-8, 0, 3});
    Vec3 target{8, 0, -3};
    const long before = NavMeshAgent::PathSearchCount();
    // The target creeps 0.5 units a second for 4 s; the agent is told every frame.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        target.z += 0.5f * kFrame;
        ASSERT_TRUE(agent.SetDestination(target));
        StepFrames(1);
        ASSERT_FALSE(InsideWall(PositionOf(agent)));
    }
    // The first search, and one more once the target has drifted 2 units from it.
    EXPECT_LE(NavMeshAgent::PathSearchCount() - before, 2);
    EXPECT_NEAR(agent.Destination().z, target.z, 0.02f);
    StepSeconds(6);
    EXPECT_LT(FlatDistance(PositionOf(agent), target), 0.15f);

    // A jump far away is a new search.
    const long settled = NavMeshAgent::PathSearchCount();
    agent.SetDestination({-8, 0, -3});
    EXPECT_EQ(NavMeshAgent::PathSearchCount() - settled, 1);
}

TEST_F(NavTestWorld, LongFramesNeitherPassWallsNorLeaveTheMesh) {
    LoadScene(WallScene);
    // Two agents hugging the wall, bound for its far side; two heading off the ground's edge.
    std::vector<NavMeshAgent*> agents = {&SpawnAgent({-1.2f, 0, 0}), &SpawnAgent({-1.2f, 0, 4}),
                                         &SpawnAgent({10, 0, 0}), &SpawnAgent({0, 0, 12})};
    agents[0]->SetDestination({5, 0, 0});
    agents[1]->SetDestination({5, 0, 4});
    agents[2]->SetDestination({16, 0, 0});
    agents[3]->SetDestination({0, 0, 16});
    StepSeconds(0.5f);
    for (int frame = 0; frame < 5; ++frame) {
        std::vector<Vec3> before;
        for (auto* a : agents)
            before.push_back(PositionOf(*a));
        runtime.Frame(2.0f);
        for (size_t i = 0; i < agents.size(); ++i) {
            SCOPED_TRACE(i);
            const Vec3 p = PositionOf(*agents[i]);
            // At most two crowd steps of 0.1 s at 3.5 units a second.
            EXPECT_LE(engine::math::Distance(p, before[i]), 0.71f);
            EXPECT_FALSE(InsideWall(p));
            EXPECT_TRUE(OnMesh(p));
        }
    }
}

TEST_F(NavTestWorld, FiveSecondFrameDoesNotScatterAPackedGroup) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    std::vector<NavMeshAgent*> group;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            group.push_back(&SpawnAgent({-8 + 1.05f * column, 0, 1.05f * row}));
    }
    for (auto* a : group)
        a->SetDestination({8, 0, 1});
    StepSeconds(1);
    auto spread = [&] {
        Vec3 centre{0};
        for (auto* a : group)
            centre += PositionOf(*a) / static_cast<float>(group.size());
        float widest = 0;
        for (auto* a : group)
            widest = std::max(widest, FlatDistance(PositionOf(*a), centre));
        return widest;
    };
    std::vector<Vec3> before;
    for (auto* a : group)
        before.push_back(PositionOf(*a));
    const float spreadBefore = spread();
    runtime.Frame(5.0f);
    for (size_t i = 0; i < group.size(); ++i) {
        SCOPED_TRACE(i);
        // Two clamped crowd steps at most, pushes between neighbours included.
        EXPECT_LE(engine::math::Distance(PositionOf(*group[i]), before[i]), 0.75f);
    }
    EXPECT_LT(spread(), spreadBefore + 0.5f);
}

TEST_F(NavTestWorld, AgentsPassingHeadOnKeepApart) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    auto& a = SpawnAgent({-5, 0, 0});
    auto& b = SpawnAgent({5, 0, 0.05f});
    a.SetDestination({5, 0, 0});
    b.SetDestination({-5, 0, 0});
    float closest = std::numeric_limits<float>::max();
    for (int frame = 0; frame < 10 * 60; ++frame) {
        StepFrames(1);
        closest = std::min(closest, FlatDistance(PositionOf(a), PositionOf(b)));
    }
    // Two radii of 0.5: touching is 1.
    EXPECT_GT(closest, 0.8f);
    EXPECT_LT(FlatDistance(PositionOf(a), {5, 0, 0}), 0.3f);
    EXPECT_LT(FlatDistance(PositionOf(b), {-5, 0, 0}), 0.3f);
}

TEST_F(NavTestWorld, LessImportantAgentGivesWay) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    auto& important = SpawnAgent({-5, 0, 0});
    auto& minor = SpawnAgent({5, 0, 0.05f});
    important.SetAvoidancePriority(0);
    minor.SetAvoidancePriority(100);  // clamped to 99
    EXPECT_EQ(minor.AvoidancePriority(), NavMeshAgent::kMaxAvoidancePriority);
    important.SetDestination({5, 0, 0});
    minor.SetDestination({-5, 0, 0.05f});
    float importantSwerve = 0, minorSwerve = 0;
    float closest = std::numeric_limits<float>::max();
    for (int frame = 0; frame < 8 * 60; ++frame) {
        StepFrames(1);
        closest = std::min(closest, FlatDistance(PositionOf(important), PositionOf(minor)));
        importantSwerve = std::max(importantSwerve, std::abs(PositionOf(important).z));
        minorSwerve = std::max(minorSwerve, std::abs(PositionOf(minor).z - 0.05f));
    }
    EXPECT_LT(importantSwerve, 0.5f * minorSwerve);
    EXPECT_GT(closest, 0.8f);
}

TEST_F(NavTestWorld, DisabledAgentStandsAndCarriesOnWhenEnabled) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    auto& agent = SpawnAgent({-6, 0, 0});
    agent.SetDestination({6, 0, 0});
    StepSeconds(1);
    agent.SetEnabled(false);
    const Vec3 parked = PositionOf(agent);
    StepSeconds(1);
    EXPECT_EQ(PositionOf(agent), parked);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.PathPending());

    agent.SetEnabled(true);
    StepSeconds(6);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(FlatDistance(PositionOf(agent), {6, 0, 0}), 0.15f);
}

TEST_F(NavTestWorld, WarpMovesTheAgentAndKeepsItsDestination) {
    LoadScene(WallScene);
    auto& agent = SpawnAgent({-5, 0, 0});
    agent.SetDestination({5, 0, 0});
    StepFrames(2);
    ASSERT_TRUE(agent.Warp({3, 0.3f, 0}));
    EXPECT_LT(FlatDistance(PositionOf(agent), {3, 0, 0}), 0.01f);
    EXPECT_NEAR(PositionOf(agent).y, 0, 0.01f);
    StepSeconds(3);
    EXPECT_LT(FlatDistance(PositionOf(agent), {5, 0, 0}), 0.15f);
    EXPECT_FALSE(agent.Warp({40, 0, 0}));
}

TEST_F(NavTestWorld, AgentOffTheMeshSaysSoOnceAndJoinsWhenMovedOnIt) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 30); });
    auto& agent = SpawnAgent({40, 0, 0});
    StepFrames(3);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) {
                                return line.find("NavMeshAgent on 'Agent' is not close enough") !=
                                       std::string::npos;
                            }),
              1);
    agent.GetTransform().SetPosition({2, 0.5f, 1});
    StepFrames(1);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(engine::math::Distance(PositionOf(agent), {2, 0, 1}), 0.01f);
}

// How far from its end the farthest agent of a crossing may stop. Debian's arm64 Detour is
// built with fused multiply-adds: there one agent of the ten-row crossing stays 4.5 from its
// end, pressed by the packed block, where on x86-64 every agent ends within 2. Either is far
// short of a block that did not get through (each walks 41.5).
#if defined(__aarch64__)
constexpr float kCrossedWithin = 5.0f;
#else
constexpr float kCrossedWithin = 2.0f;
#endif

// Two blocks of agents swap sides through each other. Past a few dozen agents the crowd steps
// them in turns: a large crowd must still arrive and keep apart as a small one does.
TEST_F(NavTestWorld, CrowdsCrossingEachOtherArriveAndKeepApart) {
    constexpr float kSpacing = 1.5f;
    constexpr float kTravel = 28 + 9 * kSpacing;  // each block ends where the other began
    // The sanitizer build keeps the smallest and the largest crowd.
    const std::vector<int> crowds = SanitizerScaled(std::vector<int>{2, 10, 16}, {2, 16});
    for (const int rows : crowds) {
        SCOPED_TRACE(rows);
        LoadScene([](engine::Scene& scene) { AddGround(scene, 60); });
        std::vector<NavMeshAgent*> agents;
        std::vector<Vec3> destinations;
        for (int side : {-1, 1}) {
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < 10; ++column) {
                    // The blocks pass each other in neighbouring lanes.
                    const float z = side * kSpacing * (0.5f + static_cast<float>(row));
                    const float x = side * (14 + kSpacing * static_cast<float>(column));
                    agents.push_back(&SpawnAgent({x, 0, z}));
                    destinations.push_back({x - side * kTravel, 0, z});
                }
            }
        }
        for (size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination(destinations[i]);
        float closest = std::numeric_limits<float>::max();
        for (int frame = 0; frame < 40 * 60; ++frame) {
            StepFrames(1);
            for (size_t i = 0; i < agents.size(); ++i) {
                for (size_t j = i + 1; j < agents.size(); ++j) {
                    closest = std::min(
                        closest, FlatDistance(PositionOf(*agents[i]), PositionOf(*agents[j])));
                }
            }
        }
        float farthest = 0;
        for (size_t i = 0; i < agents.size(); ++i)
            farthest = std::max(farthest, FlatDistance(PositionOf(*agents[i]), destinations[i]));
        // Arrived, give or take the push of the neighbours packed in around the end.
        EXPECT_LT(farthest, kCrossedWithin);
        // Two radii of 0.5: touching is 1.
        EXPECT_GT(closest, 0.85f);
    }
}

// A crowd large enough to take turns walks up a ramp: agents coasting between their turns
// keep to the slope, on it and off it.
TEST_F(NavTestWorld, CrowdTakingTurnsKeepsToARamp) {
    LoadScene([](engine::Scene& scene) {
        AddGround(scene, 60);
        // Its top comes out of the ground near x = -3 and rises to about 3 at x = 15.
        AddBox(scene, {0, 0, 0}, {30, 1, 30})
            .GetTransform()
            .SetRotation(engine::math::Euler({0, 0, 10}));
    });
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> destinations;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 10; ++column) {
            const float z = 2.5f * static_cast<float>(row) - 8.75f;
            agents.push_back(&SpawnAgent({-28 + 2 * static_cast<float>(column), 0, z}));
            destinations.push_back({1.5f * static_cast<float>(column) - 1, 1, z});
        }
    }
    for (size_t i = 0; i < agents.size(); ++i)
        agents[i]->SetDestination(destinations[i]);
    float worst = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        StepFrames(1);
        for (auto* agent : agents) {
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::SamplePosition(PositionOf(*agent), 0.5f, hit, NavMesh::kAllAreas));
            worst = std::max(worst, std::abs(hit.position.y - PositionOf(*agent).y));
        }
    }
    EXPECT_LT(worst, 1e-3f);
    float farthest = 0;
    for (size_t i = 0; i < agents.size(); ++i)
        farthest = std::max(farthest, FlatDistance(PositionOf(*agents[i]), destinations[i]));
    EXPECT_LT(farthest, 1.0f);
}

// Agents in a crowd taking turns still turn, between their turns too, at their angular speed:
// a crowd set down facing away from its way faces its way once it has had time to turn round.
TEST_F(NavTestWorld, CrowdTakingTurnsTurnsToFaceItsWay) {
    LoadScene([](engine::Scene& scene) { AddGround(scene, 60); });
    std::vector<NavMeshAgent*> agents;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 10; ++column) {
            const Vec3 at(-25 + 2 * static_cast<float>(column), 0,
                          2.5f * static_cast<float>(row) - 8.75f);
            auto& agent = SpawnAgent(at);
            agent.GetTransform().SetRotation(engine::math::LookRotation({-1, 0, 0}));
            agent.SetDestination(at + Vec3(30, 0, 0));
            agents.push_back(&agent);
        }
    }
    // Half a turn at 120 degrees a second takes 1.5 seconds.
    StepSeconds(2.5f);
    for (size_t i = 0; i < agents.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 forward = agents[i]->GetTransform().Rotation() * engine::math::kForward;
        const Vec3 velocity = agents[i]->Velocity() * Vec3(1, 0, 1);
        ASSERT_GT(engine::math::Magnitude(velocity), 1);
        EXPECT_GT(glm::dot(forward, engine::math::Normalized(velocity)),
                  std::cos(glm::radians(10.0f)));
    }
}
