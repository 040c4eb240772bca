// One frame of navigation, and of navigation plus ray casts, over a 100 x 100 ground with a few
// blocks. Agents with avoidance follow targets that move every frame, their destinations
// refreshed every frame as enemies do:
//   BM_Navigation         each agent follows its own target around the ground, crossing the
//                         others' ways;
//   BM_NavigationCrowded  they all mob six targets;
//   BM_NavigationDensity  as BM_Navigation on a ground scaled to 300 agents' density, so the
//                         per-agent cost shows apart from agents meeting more neighbours;
//   BM_NavigationAndRays  as BM_Navigation plus 200 ray casts across the ground and blocks;
//                         here every agent carries a capsule collider the rays can hit, as
//                         enemies do, so physics follows every agent's move each frame;
//   BM_Collectors         as BM_Navigation with every agent set up as a raid's collector is
//                         (Prefabs/Collector): on the "Civil" layer, a kinematic body with a
//                         trigger capsule over the "Ground" and among "Obstacle" blocks, and a
//                         switched-off navigation obstacle;
//   BM_Rubble             no agents: N crates of three parts each are broken at once (as a
//                         barrier is) and their fragments fly, land and fade on the ground,
//                         every frame of the fracture's three seconds.
// Every run measures the same frames after a warm-up, so the numbers compare.
//
//   build/<dir>/PhysicsNavBench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/fracture/Fracture.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr float kGround = 100;
constexpr int kDenseAgents = 300;  // the agents a full ground holds in BM_NavigationDensity
constexpr int kRaysPerFrame = 200;
constexpr int kMobTargets = 6;
constexpr float kMobCircle = 0.2f;   // of the ground: radius of the mobbed targets' walk
constexpr float kMinCircle = 0.08f;  // of the ground: radii of the agents' own targets' walks
constexpr float kMaxCircle = 0.4f;
constexpr float kTargetSpeed = 2;  // units a second, a walking collector
constexpr float kSpread = 3;       // how far around a mobbed target an agent aims
constexpr float kTurn = 6.2831853f;
constexpr int kWarmUpFrames = 120;  // first searches and the crowd settling in
constexpr int kMeasuredFrames = 600;

// Block centres as fractions of the ground.
const Vec3 kBlocks[] = {{-0.3f, 1, -0.3f},  {-0.1f, 1, 0.25f},  {0.15f, 1, -0.05f}, {0.3f, 1, 0.3f},
                        {-0.25f, 1, 0.05f}, {0.05f, 1, -0.35f}, {0.35f, 1, -0.2f},  {0, 1, 0.1f}};
const Vec3 kBlockSize{4, 2, 4};

enum class Targets { Own, Mob };
enum class Colliders { None, OnAgents, Collectors };

// Prefabs/Collector's agent, body and trigger.
constexpr float kCollectorSpeed = 3.5f;
constexpr float kCollectorAcceleration = 12;
constexpr float kCollectorAngularSpeed = 360;
constexpr float kCollectorRadius = 0.4f;
constexpr float kCollectorHeight = 1.8f;
constexpr float kCollectorTriggerCenter = 0.95f;

class Arena {
public:
    Arena(int agentCount, Targets targets, float ground, Colliders colliders)
        : _targets(targets), _ground(ground), _colliders(colliders) {
        engine::Prefs::Install(nullptr);
        engine::Random::Seed(7);
        AddBox({0, -0.5f, 0}, {ground, 1, ground}, "Ground");
        for (const Vec3& block : kBlocks)
            AddBox(block * Vec3(ground, 1, ground), kBlockSize, "Obstacle");
        std::string error;
        if (!engine::NavMesh::Build(_runtime.ActiveScene(), error)) {
            std::fprintf(stderr, "navigation mesh: %s\n", error.c_str());
            std::abort();
        }
        while (static_cast<int>(_agents.size()) < agentCount)
            AddAgent();
        for (int i = 0; i < kRaysPerFrame; ++i) {
            const float reach = 0.45f * ground;
            Vec3 from(engine::Random::Range(-reach, reach), 1, -reach);
            Vec3 to(engine::Random::Range(-reach, reach), 1, reach);
            _rays.push_back({from, engine::math::Normalized(to - from)});
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame(false);
    }

    // One frame; returns the ray hits so the casts are not optimised away.
    int Frame(bool castRays) {
        _time += kFrame;
        for (size_t i = 0; i < _agents.size(); ++i)
            _agents[i]->SetDestination(Target(i));
        int hits = 0;
        engine::RaycastHit hit;
        for (size_t i = 0; castRays && i < _rays.size(); ++i) {
            hits += engine::Physics::Raycast(_rays[i].from, _rays[i].dir, _ground, hit);
        }
        _runtime.Frame(kFrame);
        return hits;
    }

private:
    struct Ray {
        Vec3 from, dir;
    };
    struct Circle {
        float radius, rate, phase;  // rate in radians a second
    };

    static void AddBox(const Vec3& center, const Vec3& size, const char* layer) {
        auto& object = engine::GameObject::Create("Box");
        object.SetLayer(engine::Layers::NameToLayer(layer));
        object.GetTransform().SetPosition(center);
        object.AddComponent<engine::NavMeshSource>().SetSize(size);
        object.AddComponent<engine::BoxCollider>().SetSize(size);
    }

    void AddAgent() {
        const float reach = 0.45f * _ground;
        engine::NavMeshHit hit;
        Vec3 at(engine::Random::Range(-reach, reach), 0, engine::Random::Range(-reach, reach));
        if (!engine::NavMesh::SamplePosition(at, 0.1f, hit, engine::NavMesh::kAllAreas))
            return;
        auto& object = engine::GameObject::Create("Agent");
        object.GetTransform().SetPosition(hit.position);
        _agents.push_back(&object.AddComponent<engine::NavMeshAgent>());
        if (_colliders == Colliders::OnAgents) {
            auto& capsule = object.AddComponent<engine::CapsuleCollider>();
            capsule.SetCenter({0, 1, 0});
            capsule.SetRadius(0.5f);
            capsule.SetHeight(2);
        } else if (_colliders == Colliders::Collectors) {
            MakeCollector(object);
        }
        const engine::Vec2 spread = engine::Random::InsideUnitCircle() * kSpread;
        _offsets.emplace_back(spread.x, 0, spread.y);
        const float radius = engine::Random::Range(kMinCircle, kMaxCircle) * _ground;
        const float direction = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
        _circles.push_back(
            {radius, direction * kTargetSpeed / radius, engine::Random::Range(0.0f, kTurn)});
    }

    static void MakeCollector(engine::GameObject& object) {
        object.SetLayer(engine::Layers::NameToLayer("Civil"));
        auto& agent = *object.GetComponent<engine::NavMeshAgent>();
        agent.SetSpeed(kCollectorSpeed);
        agent.SetAcceleration(kCollectorAcceleration);
        agent.SetAngularSpeed(kCollectorAngularSpeed);
        agent.SetRadius(kCollectorRadius);
        agent.SetHeight(kCollectorHeight);
        auto& obstacle = object.AddComponent<engine::NavMeshObstacle>();
        obstacle.SetEnabled(false);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.SetTrigger(true);
        capsule.SetCenter({0, kCollectorTriggerCenter, 0});
        capsule.SetRadius(kCollectorRadius);
        capsule.SetHeight(kCollectorHeight);
    }

    static Vec3 OnCircle(const Circle& c, double time) {
        const float angle = c.phase + c.rate * static_cast<float>(time);
        return {c.radius * std::cos(angle), 0, c.radius * std::sin(angle)};
    }

    Vec3 Target(size_t agent) const {
        if (_targets == Targets::Own)
            return OnCircle(_circles[agent], _time);
        const float mob = static_cast<float>(agent % kMobTargets);
        const float radius = kMobCircle * _ground;
        const Circle c{radius, kTargetSpeed / radius, kTurn * mob / kMobTargets};
        return OnCircle(c, _time) + _offsets[agent];
    }

    engine::Runtime _runtime;
    Targets _targets;
    float _ground;
    Colliders _colliders;
    std::vector<engine::NavMeshAgent*> _agents;
    std::vector<Vec3> _offsets;
    std::vector<Circle> _circles;
    std::vector<Ray> _rays;
    double _time = 0;
};

void Run(benchmark::State& state, Targets targets, float ground, bool castRays,
         Colliders colliders) {
    Arena arena(static_cast<int>(state.range(0)), targets, ground, colliders);
    const long searches = engine::NavMeshAgent::PathSearchCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(arena.Frame(castRays));
    }
    const long frameSearches = engine::NavMeshAgent::PathSearchCount() - searches;
    state.counters["searches/frame"] = benchmark::Counter(static_cast<double>(frameSearches) /
                                                          static_cast<double>(state.iterations()));
}

void BM_Navigation(benchmark::State& state) {
    Run(state, Targets::Own, kGround, false, Colliders::None);
}
void BM_NavigationCrowded(benchmark::State& state) {
    Run(state, Targets::Mob, kGround, false, Colliders::None);
}
void BM_NavigationDensity(benchmark::State& state) {
    const float share = static_cast<float>(state.range(0)) / kDenseAgents;
    Run(state, Targets::Own, kGround * std::sqrt(share), false, Colliders::None);
}
void BM_NavigationAndRays(benchmark::State& state) {
    Run(state, Targets::Own, kGround, true, Colliders::OnAgents);
}
void BM_Collectors(benchmark::State& state) {
    Run(state, Targets::Own, kGround, false, Colliders::Collectors);
}

// The crates of BM_Rubble stand on a ring, each three boxes high, as a barrier's slabs and crates.
constexpr float kRubbleRing = 8;
constexpr int kRubbleParts = 3;
constexpr float kFractureSeconds = 3;

void BuildCrates(int count) {
    for (int i = 0; i < count; ++i) {
        const float angle = kTurn * static_cast<float>(i) / static_cast<float>(count);
        auto& crate = engine::GameObject::Create("Crate");
        crate.GetTransform().SetPosition(
            {kRubbleRing * std::cos(angle), 0, kRubbleRing * std::sin(angle)});
        for (int part = 0; part < kRubbleParts; ++part) {
            auto& box = engine::GameObject::Create("Part");
            box.GetTransform().SetParent(&crate.GetTransform(), false);
            box.GetTransform().SetLocalPosition({0, 0.5f + static_cast<float>(part), 0});
            box.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
            box.AddComponent<engine::MeshRenderer>().SetShape("box", {1, 1, 1});
        }
    }
}

void BM_Rubble(benchmark::State& state) {
    const int crates = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(kFractureSeconds / kFrame) + 1;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Prefs::Install(nullptr);
        engine::Random::Seed(7);
        auto runtime = std::make_unique<engine::Runtime>();
        auto& ground = engine::GameObject::Create("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({kGround, 1, kGround});
        BuildCrates(crates);
        runtime->Frame(kFrame);
        state.ResumeTiming();
        for (auto* crate : engine::SceneManager::FindObjectsOfType<engine::Transform>()) {
            if (crate->GetGameObject().Name() == "Crate")
                engine::Fracture::Instance().Explode(crate->GetGameObject());
        }
        for (int frame = 0; frame < frames; ++frame)
            runtime->Frame(kFrame);
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Rubble)->Arg(4)->Arg(12)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Navigation)
    ->Arg(5)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigationCrowded)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigationDensity)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigationAndRays)
    ->Arg(5)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Collectors)
    ->Arg(5)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
