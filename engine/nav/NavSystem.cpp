/*
 * Owns the navigation mesh world and the crowd on it, and keeps both in step with the scene's
 * agents and obstacles. Components are held by id and looked up on use, so an id that no longer
 * resolves is skipped. A finished build leaves either both world and crowd or neither, which lets
 * the frame step test the world alone. Each frame updates obstacles, then tiles, then places
 * waiting agents, and moves the crowd last.
 */
#include "engine/nav/detail/NavSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine::nav {

namespace {

// The initializer runs for its side effect, adding a factory for this system to the registry.
const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<NavSystem>()); });

CarveShape WorldShape(const NavMeshObstacle& obstacle) {
    const Transform& t = obstacle.GetTransform();
    const Vec3 scale = glm::abs(t.LossyScale());
    const Vec3 forward = t.Forward();
    CarveShape shape;
    shape.box = obstacle.Shape() == NavMeshObstacleShape::Box;
    shape.center = t.TransformPoint(obstacle.Center());
    // Absolute values keep the extents positive under a mirroring scale or a negative size.
    shape.halfExtents = 0.5f * glm::abs(obstacle.Size()) * scale;
    // The heading of the forward axis about +Y: forward (0, 0, 1) gives 0 and (1, 0, 0) gives a
    // quarter turn.
    shape.yaw = std::atan2(forward.x, forward.z);
    // A cylinder stays round, so the larger horizontal scale is used: radius 0.5 under scale (2,
    // 1, 3) becomes 1.5.
    shape.radius = std::abs(obstacle.Radius()) * std::max(scale.x, scale.z);
    shape.height = std::abs(obstacle.Height()) * scale.y;
    return shape;
}

// How far the shape's outline has moved, at its farthest point.
float Shift(const CarveShape& a, const CarveShape& b) {
    const float reach = std::max({a.halfExtents.x, a.halfExtents.z, a.radius});
    const float turn = a.box ? std::abs(std::remainder(a.yaw - b.yaw, 2 * glm::pi<float>())) : 0;
    const Vec3 grow = glm::abs(a.halfExtents - b.halfExtents);
    return math::Distance(a.center, b.center) + turn * reach +
           std::max({grow.x, grow.y, grow.z, std::abs(a.radius - b.radius),
                     std::abs(a.height - b.height)}) +
           (a.box != b.box ? INFINITY : 0);
}

// The circle a non-carving obstacle takes among agents.
float BlockerRadius(const CarveShape& s) {
    // A box becomes the circle through its corners, so half extents of 3 and 4 give a radius of 5.
    return s.box ? std::hypot(s.halfExtents.x, s.halfExtents.z) : s.radius;
}

}  // namespace

NavSystem* NavSystem::Find() {
    (void)kRegistered;
    return Runtime::Exists() ? Runtime::Current().FindSystem<NavSystem>() : nullptr;
}

bool NavSystem::Build(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
                      std::string& error) {
    // The old mesh goes before the new values are checked, so a failed build leaves no mesh at
    // all.
    Clear();
    error = config.Problem();
    if (!error.empty())
        return false;
    // A scene without geometry is not an error; it simply has no world, and the frame step does
    // nothing.
    if (geometry.indices.empty())
        return true;
    _world = NavWorld::Build(geometry, config, error);
    if (_world)
        _crowd = NavCrowd::Create(*_world, error);
    // The crowd is also null when the world could not be built, so this one test covers both
    // failures.
    if (!_crowd) {
        _world.reset();
        return false;
    }
    return true;
}

void NavSystem::Clear() {
    // Agents stay registered and only lose their index, so the placement pass puts them on the
    // next mesh that is built.
    for (ObjectId id : _agents) {
        if (auto* agent = static_cast<NavMeshAgent*>(ObjectRegistry::Find(id))) {
            agent->_crowdIndex = -1;
        }
    }
    for (ObstacleEntry& entry : _obstacles) {
        // Only the obstacle's id survives. The carve reference and blocker index belong to the
        // world and crowd destroyed below and would mean nothing in the next ones.
        ObstacleEntry fresh;
        fresh.obstacle = entry.obstacle;
        entry = fresh;
    }
    _pendingUncarves.clear();
    // The crowd was created on the world, so it is destroyed first.
    _crowd.reset();
    _world.reset();
}

void NavSystem::SceneBuilt(Scene& scene) {
    std::string error;
    if (!NavMesh::Build(scene, error)) {
        Log::Error("Navigation mesh of scene '" + CutForMessage(scene.Name()) + "': " + error);
    }
}

void NavSystem::SceneUnloading(Scene&) {
    Clear();
}

void NavSystem::AgentEnabled(NavMeshAgent& agent) {
    _agents.push_back(agent.Id());
}

void NavSystem::AgentDisabled(NavMeshAgent& agent) {
    std::erase(_agents, agent.Id());
    if (_crowd)
        _crowd->Remove(agent);
    agent._crowdIndex = -1;
}

void NavSystem::ObstacleEnabled(NavMeshObstacle& obstacle) {
    ObstacleEntry entry;
    entry.obstacle = obstacle.Id();
    _obstacles.push_back(entry);
}

void NavSystem::ObstacleDisabled(NavMeshObstacle& obstacle) {
    auto it = std::find_if(_obstacles.begin(), _obstacles.end(),
                           [&](const ObstacleEntry& e) { return e.obstacle == obstacle.Id(); });
    if (it == _obstacles.end())
        return;
    // The entry holds the record of its carve and blocker, so both are given back before it is
    // erased.
    Release(*it);
    _obstacles.erase(it);
}

void NavSystem::Uncarve(ObstacleEntry& entry) {
    // A refused removal is parked and asked for again each frame. The entry forgets the reference
    // either way, so it can take a new carve at once.
    if (entry.carve && !_world->RemoveCarve(entry.carve))
        _pendingUncarves.push_back(entry.carve);
    entry.carve = 0;
}

void NavSystem::Release(ObstacleEntry& entry) {
    if (!_world)
        return;
    Uncarve(entry);
    if (entry.blocker >= 0)
        _crowd->RemoveBlocker(entry.blocker);
    entry.blocker = -1;
}

void NavSystem::UpdateObstacle(ObstacleEntry& entry, const NavMeshObstacle& obstacle, float dt) {
    const CarveShape shape = WorldShape(obstacle);
    if (obstacle.Carving()) {
        if (entry.blocker >= 0)
            _crowd->RemoveBlocker(entry.blocker);
        entry.blocker = -1;
        // The shift is measured from the shape last cut, not from last frame, so slow drift adds
        // up: at a threshold of 0.1, steps of 0.04 cut again on the third. An entry whose carve is
        // 0, as after a refused request, is tried again whatever its shift.
        if (entry.carve && Shift(shape, entry.placed) <= obstacle.CarvingMoveThreshold())
            return;
        Uncarve(entry);
        entry.carve = _world->AddCarve(shape);
        entry.placed = shape;
        return;
    }
    // Covers an obstacle whose carving was switched off since the last frame.
    Uncarve(entry);
    if (entry.blocker < 0) {
        entry.blocker = _crowd->AddBlocker(shape.center, BlockerRadius(shape),
                                           shape.box ? 2 * shape.halfExtents.y : shape.height);
    } else {
        // A zero time step would divide by zero, so the blocker then counts as standing. Otherwise
        // 0.5 units in 0.1 seconds gives a speed of 5.
        const Vec3 velocity = dt > 0 ? (shape.center - entry.lastCenter) / dt : Vec3(0);
        _crowd->MoveBlocker(entry.blocker, shape.center, velocity);
    }
    entry.lastCenter = shape.center;
}

void NavSystem::UpdateObstacles(float dt) {
    // Drops the references whose removal was accepted and keeps the rest for the next frame.
    std::erase_if(_pendingUncarves, [&](dtObstacleRef ref) { return _world->RemoveCarve(ref); });
    for (ObstacleEntry& entry : _obstacles) {
        if (auto* obstacle = static_cast<NavMeshObstacle*>(ObjectRegistry::Find(entry.obstacle))) {
            UpdateObstacle(entry, *obstacle, dt);
        }
    }
}

void NavSystem::PlaceWaitingAgents() {
    for (size_t i = 0; i < _agents.size(); ++i) {
        auto* agent = static_cast<NavMeshAgent*>(ObjectRegistry::Find(_agents[i]));
        if (!agent || agent->IsOnNavMesh())
            continue;
        const auto placement = _crowd->Place(*agent, agent->GetTransform().Position());
        // Placement is tried again every frame, but the warning is held back while the flag is
        // set, so a stranded agent does not flood the log.
        if (placement == NavCrowd::Placement::Placed || agent->_offMeshReported)
            continue;
        agent->_offMeshReported = true;
        Log::Warning(placement == NavCrowd::Placement::Full
                         ? "NavMeshAgent on '" + CutForMessage(agent->Name()) + "': too many agents"
                         : "NavMeshAgent on '" + CutForMessage(agent->Name()) +
                               "' is not close enough to the navigation mesh");
    }
}

void NavSystem::AfterUpdate() {
    if (!_world)
        return;
    const float dt = Time::DeltaTime();
    // Carving first, so an agent switched on where its obstacle just went off lands on the
    // ground the obstacle freed, not on the edge of its old hole.
    UpdateObstacles(dt);
    _world->UpdateTiles();
    PlaceWaitingAgents();
    _crowd->Step(dt);
}

}  // namespace engine::nav
