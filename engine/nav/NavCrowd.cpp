#include "engine/nav/detail/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavWorld.h"

namespace engine::nav {

namespace {

// How far from the mesh an agent may stand to join it, and a destination may lie.
const Vec3 kPlacementReach{2, 2.5f, 2};
const Vec3 kDestinationReach{2, 4, 2};
// A destination this close to where the last search went keeps the path and just moves its
// end; further away, a fresh search keeps the path from drifting into a long detour.
constexpr float kReplanDrift = 2.0f;
// How close a moved path end must land to the destination to count.
constexpr float kTargetTolerance = 0.01f;
constexpr float kHeightTolerance = 1e-3f;
constexpr int kMaxRemainingCorners = 64;
constexpr float kArrived = 0.01f;  // the crowd drops path corners nearer than this
constexpr float kBlockerMoveTolerance = 1e-3f;
constexpr double kFailedRetrySeconds = 1;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The crowd's grid cells are this many times the radius it is given; agents smaller than
// the floor share cells sized for it (agents may also be larger: queries span more cells).
constexpr float kGridCellRadii = 3;
constexpr float kMinGridAgentRadius = 0.5f;

long gPathSearches = 0;

void AddSlot(std::vector<int>& slots, int index) {
    slots.insert(std::lower_bound(slots.begin(), slots.end(), index), index);
}

void RemoveSlot(std::vector<int>& slots, int index) {
    auto it = std::lower_bound(slots.begin(), slots.end(), index);
    if (it != slots.end() && *it == index)
        slots.erase(it);
}

}  // namespace

bool NavCrowd::Searching(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

long NavCrowd::PathSearches() {
    return gPathSearches;
}

std::unique_ptr<NavCrowd> NavCrowd::Create(NavWorld& world, std::string& error) {
    std::unique_ptr<NavCrowd> crowd(new NavCrowd(world));
    if (!crowd->Init(error))
        return nullptr;
    return crowd;
}

bool NavCrowd::Init(std::string& error) {
    _crowd.reset(dtAllocCrowd());
    // The crowd's neighbour grid has cells of three times this radius. Cells as wide as an
    // agent's neighbour query keep each query to a few cells: with smaller ones, a crowd's
    // queries spend their time walking cells, mostly empty, on unpredictable branches. (The
    // crowd also looks twice this far across, and 1.5 times up and down, for the mesh under
    // an agent whose ground changed.)
    const float agentRadius = std::max(_world.Config().agentRadius, kMinGridAgentRadius);
    const float gridRadius = agentRadius * kCollisionQueryRadii / kGridCellRadii;
    if (!_crowd || !_crowd->init(kMaxAgents, gridRadius, &_world.Mesh())) {
        error = "could not set up the agent crowd";
        return false;
    }
    ConfigureAvoidance();
    _slots.resize(kMaxAgents);
    return true;
}

NavMeshAgent* NavCrowd::AgentAt(int index) const {
    const ObjectId id = _slots[static_cast<size_t>(index)].agent;
    return id ? static_cast<NavMeshAgent*>(ObjectRegistry::Find(id)) : nullptr;
}

dtCrowdAgent& NavCrowd::Editable(const NavMeshAgent& agent) const {
    return *_crowd->getEditableAgent(agent._crowdIndex);
}

NavCrowd::Placement NavCrowd::Place(NavMeshAgent& agent, const Vec3& position) {
    const dtQueryFilter& filter = *_crowd->getFilter(0);
    dtPolyRef ref = 0;
    Vec3 p;
    if (!_world.Nearest(position, kPlacementReach, filter, ref, p))
        return Placement::OffMesh;
    const dtCrowdAgentParams params = Params(agent);
    float pos[3];
    Store(p, pos);
    const int index = _crowd->addAgent(pos, &params);
    if (index < 0)
        return Placement::Full;
    _slots[static_cast<size_t>(index)] = Slot{agent.Id()};
    AddSlot(_agentSlots, index);
    agent._crowdIndex = index;
    agent._offMeshReported = false;
    if (agent._updatePosition) {
        agent.GetTransform().SetPosition(p);
        agent._writtenPosition = agent.GetTransform().Position();
    }
    dtPolyRef targetRef = 0;
    Vec3 target;
    if (agent._hasDestination &&
        _world.Nearest(agent._destination, kDestinationReach, filter, targetRef, target)) {
        Request(agent, targetRef, target);
    }
    return Placement::Placed;
}

void NavCrowd::Remove(NavMeshAgent& agent) {
    if (agent._crowdIndex < 0)
        return;
    _crowd->removeAgent(agent._crowdIndex);
    _slots[static_cast<size_t>(agent._crowdIndex)] = Slot{};
    RemoveSlot(_agentSlots, agent._crowdIndex);
    agent._crowdIndex = -1;
    agent._reconcile = false;
}

void NavCrowd::Replace(NavMeshAgent& agent, const Vec3& position) {
    Remove(agent);
    // When nothing is near, the agent waits off the mesh; the system tries again each frame.
    Place(agent, position);
}

void NavCrowd::Request(NavMeshAgent& agent, dtPolyRef ref, const Vec3& p) {
    float pos[3];
    Store(p, pos);
    _crowd->requestMoveTarget(agent._crowdIndex, ref, pos);
    ++gPathSearches;
    agent._searchedAt = Time::Seconds();
    agent._plannedTarget = p;
    agent._reconcile = false;
}

bool NavCrowd::MoveTarget(dtCrowdAgent& crowdAgent, const Vec3& target) {
    dtPathCorridor& corridor = crowdAgent.corridor;
    float wanted[3];
    Store(target, wanted);
    const dtQueryFilter* filter = _crowd->getFilter(crowdAgent.params.queryFilterType);
    if (corridor.getPathCount() == 0 ||
        !corridor.moveTargetPosition(wanted, &_world.Query(), filter)) {
        return false;
    }
    // The move runs on the ground plane: lift the end onto its polygon.
    const float* moved = corridor.getTarget();
    float height = moved[1];
    if (dtStatusSucceed(_world.Query().getPolyHeight(corridor.getLastPoly(), moved, &height)) &&
        std::abs(height - moved[1]) > kHeightTolerance) {
        const float lifted[3] = {moved[0], height, moved[2]};
        _pathScratch.assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
        corridor.setCorridor(lifted, _pathScratch.data(), corridor.getPathCount());
    }
    crowdAgent.targetRef = corridor.getLastPoly();
    dtVcopy(crowdAgent.targetPos, corridor.getTarget());
    return dtVdist2DSqr(corridor.getTarget(), wanted) <= kTargetTolerance * kTargetTolerance &&
           std::abs(corridor.getTarget()[1] - wanted[1]) <= kDestinationReach.y;
}

bool NavCrowd::Retarget(NavMeshAgent& agent, dtCrowdAgent& crowdAgent, dtPolyRef ref,
                        const Vec3& p) {
    if (math::Distance(p, agent._plannedTarget) > kReplanDrift)
        return false;
    switch (crowdAgent.targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            if (!crowdAgent.partial)
                return MoveTarget(crowdAgent, p);
            // Still out of reach: the crowd retries partial paths by itself.
            break;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            // Not searched yet: the search will read the new target.
            break;
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            // Changing the goal under a running search would cut its result short; move the
            // end once it lands.
            agent._reconcile = true;
            return true;
        case DT_CROWDAGENT_TARGET_FAILED:
            // No path: search again now and then, not on every call.
            if (Time::Seconds() - agent._searchedAt >= kFailedRetrySeconds)
                return false;
            break;
        default:
            return false;
    }
    crowdAgent.targetRef = ref;
    Store(p, crowdAgent.targetPos);
    return true;
}

bool NavCrowd::SetDestination(NavMeshAgent& agent, const Vec3& target) {
    dtCrowdAgent& crowdAgent = Editable(agent);
    // The common case, a target creeping along: slide the path's end, no look-up at all.
    if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID && !crowdAgent.partial &&
        math::Distance(target, agent._plannedTarget) <= kReplanDrift &&
        MoveTarget(crowdAgent, target)) {
        agent._destination = ToVec3(crowdAgent.targetPos);
        agent._hasDestination = true;
        return true;
    }
    dtPolyRef ref = 0;
    Vec3 p;
    if (!_world.Nearest(target, kDestinationReach, *_crowd->getFilter(0), ref, p))
        return false;
    agent._destination = p;
    agent._hasDestination = true;
    if (!Retarget(agent, crowdAgent, ref, p))
        Request(agent, ref, p);
    return true;
}

float NavCrowd::RemainingDistance(const NavMeshAgent& agent) {
    if (agent._crowdIndex < 0)
        return agent._hasDestination ? kInfinity : 0;
    const dtCrowdAgent& crowdAgent = Editable(agent);
    if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_NONE) {
        return agent._hasDestination ? kInfinity : 0;
    }
    if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID)
        return kInfinity;
    // The crowd drops corners it is already standing on: with none left it has arrived.
    if (crowdAgent.ncorners == 0)
        return 0;
    const dtPathCorridor& corridor = crowdAgent.corridor;
    float corners[kMaxRemainingCorners * 3];
    int count = 0;
    _world.Query().findStraightPath(crowdAgent.npos, corridor.getTarget(), corridor.getPath(),
                                    corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                    kMaxRemainingCorners);
    float total = count == 0 ? dtVdist2D(crowdAgent.npos, corridor.getTarget()) : 0;
    for (int i = 1; i < count; ++i)
        total += dtVdist2D(&corners[(i - 1) * 3], &corners[i * 3]);
    // A very long path: count the rest as a straight line.
    if (count == kMaxRemainingCorners) {
        total += dtVdist2D(&corners[(count - 1) * 3], corridor.getTarget());
    }
    // Measured on the ground plane, as the crowd measures arrival.
    // Where the crowd stops steering the agent has arrived: say so exactly, so "no further
    // than the stopping distance" holds for a stopping distance of 0 too.
    return total <= kArrived ? 0 : total;
}

bool NavCrowd::PathPending(const NavMeshAgent& agent) const {
    if (agent._crowdIndex < 0)
        return agent._hasDestination;
    return Searching(Editable(agent)) || agent._reconcile;
}

bool NavCrowd::HasPath(const NavMeshAgent& agent) const {
    return agent._crowdIndex >= 0 && Editable(agent).targetState == DT_CROWDAGENT_TARGET_VALID;
}

Vec3 NavCrowd::Position(const NavMeshAgent& agent) const {
    return ToVec3(Editable(agent).npos);
}

Vec3 NavCrowd::Velocity(const NavMeshAgent& agent) const {
    return ToVec3(Editable(agent).vel);
}

void NavCrowd::SetVelocity(NavMeshAgent& agent, const Vec3& velocity) {
    Store(velocity, Editable(agent).vel);
}

int NavCrowd::AddBlocker(const Vec3& position, float radius, float height) {
    dtPolyRef ref = 0;
    Vec3 p;
    if (!_world.Nearest(position, kPlacementReach, *_crowd->getFilter(0), ref, p))
        return -1;
    dtCrowdAgentParams params{};
    params.radius = std::max(radius, kMinRadius);
    params.height = std::max(height, kMinHeight);
    params.collisionQueryRange = params.radius;
    params.pathOptimizationRange = params.radius;
    const Vec3 pin(position.x, p.y, position.z);
    float pos[3];
    Store(pin, pos);
    const int index = _crowd->addAgent(pos, &params);
    if (index < 0)
        return -1;
    _slots[static_cast<size_t>(index)] = Slot{{}, true, ref, pin, Vec3(0)};
    AddSlot(_blockerSlots, index);
    return index;
}

void NavCrowd::MoveBlocker(int index, const Vec3& position, const Vec3& velocity) {
    Slot& slot = _slots[static_cast<size_t>(index)];
    slot.pinVelocity = Vec3(velocity.x, 0, velocity.z);
    if (std::hypot(position.x - slot.pin.x, position.z - slot.pin.z) <= kBlockerMoveTolerance)
        return;
    dtPolyRef ref = 0;
    Vec3 p;
    if (!_world.Nearest(position, kPlacementReach, *_crowd->getFilter(0), ref, p))
        return;
    slot.pinRef = ref;
    slot.pin = Vec3(position.x, p.y, position.z);
}

void NavCrowd::RemoveBlocker(int index) {
    _crowd->removeAgent(index);
    _slots[static_cast<size_t>(index)] = Slot{};
    RemoveSlot(_blockerSlots, index);
}

}  // namespace engine::nav
