// Stepping the crowd: per-frame agent parameters (braking, stopping, avoidance by priority),
// bounded sub-steps, and the hand-over between the crowd and the agents' transforms.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavCrowd.h"
#include "engine/nav/detail/NavWorld.h"

namespace engine::nav {

namespace {

// The crowd never sees a step longer than this: a long frame (a window in the background) is
// walked in at most kMaxSubSteps pieces and the rest dropped, so avoidance and collision
// resolution stay stable and nobody is flung across the mesh.
constexpr float kMaxStep = 0.1f;
constexpr int kMaxSubSteps = 2;

constexpr unsigned char kSteering =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
constexpr unsigned char kAvoiding = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
// How far ahead, in agent radii, paths are straightened.
constexpr float kPathOptimizationRadii = 30;

// Avoidance priority bands, most important first. An important agent holds to the velocity it
// wants and looks less far ahead, so others, which weigh collisions more and keep more
// distance, give way.
struct Band {
    float desiredVelocityWeight;
    float horizonSeconds;
    float separationWeight;
    float impactWeight;
};
constexpr Band kBands[] = {{5.0f, 0.8f, 0.0f, 1.0f},
                           {3.5f, 1.6f, 0.6f, 2.0f},
                           {2.0f, 2.4f, 1.2f, 2.5f},
                           {0.8f, 3.5f, 2.0f, 3.5f}};
constexpr int kBandCount = static_cast<int>(std::size(kBands));
// Each band twice: as above, and for a crowd taking turns, where agents sample fewer velocities.
static_assert(2 * kBandCount <= DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS);
constexpr unsigned char kVelocityDirections = 7;
constexpr unsigned char kCrowdVelocityDirections = 5;

int BandOf(int priority) {
    int p = std::clamp(priority, 0, NavMeshAgent::kMaxAvoidancePriority);
    return p * kBandCount / (NavMeshAgent::kMaxAvoidancePriority + 1);
}

// A moved transform within this distance slides the agent along the mesh; further is a jump.
constexpr float kExternalMoveTolerance = 1e-3f;
constexpr float kNudgeReach = 1.0f;
constexpr float kTurnMinSpeed = 0.05f;
constexpr float kMaxSlowdownUndo = 1000.0f;

// Length along the crowd's next corners when they include the path's end, else infinity.
float DistanceToEnd(const dtCrowdAgent& a) {
    if (a.ncorners == 0)
        return 0;
    if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
        return INFINITY;
    float d = dtVdist2D(a.npos, &a.cornerVerts[0]);
    for (int i = 1; i < a.ncorners; ++i) {
        d += dtVdist2D(&a.cornerVerts[(i - 1) * 3], &a.cornerVerts[i * 3]);
    }
    return d;
}

float DesiredSpeed(const NavMeshAgent& agent, const dtCrowdAgent& a) {
    if (agent.IsStopped())
        return 0;
    float speed = std::max(0.0f, agent.Speed());
    if (a.targetState != DT_CROWDAGENT_TARGET_VALID)
        return speed;
    const float left = DistanceToEnd(a) - std::max(0.0f, agent.StoppingDistance());
    if (left <= 0)
        return 0;
    // The fastest speed that still stops in time at this acceleration.
    if (agent.AutoBraking()) {
        speed = std::min(speed, std::sqrt(2 * std::max(0.0f, agent.Acceleration()) * left));
    }
    return speed;
}

// The crowd scales speed down by distance within two radii of the end, on top of our braking,
// which would leave agents creeping ever slower just short of it; ask for the speed divided by
// that scale so the braking curve above is what the agent walks.
float UndoCrowdSlowdown(float speed, const dtCrowdAgent& a) {
    const float slowDownRadius = 2 * a.params.radius;
    const float toEnd = std::min(DistanceToEnd(a), slowDownRadius);
    if (speed <= 0 || toEnd >= slowDownRadius)
        return speed;
    return speed * slowDownRadius / std::max(toEnd, slowDownRadius / kMaxSlowdownUndo);
}

// Looking along `flat` to within about half a degree.
constexpr float kFacingCos = 0.99996f;
bool Faces(const Quat& rotation, const Vec3& flat) {
    Vec3 forward = rotation * math::kForward;
    forward.y = 0;
    const float along = glm::dot(forward, flat);
    return along > 0 && along * along >= kFacingCos * kFacingCos * glm::dot(forward, forward) *
                                             glm::dot(flat, flat);
}

// Two agents keep to their velocities for `seconds`: clear when the nearest they come in that
// time leaves room for both radii and for what either could change its velocity by meanwhile.
bool StayClear(const dtCrowdAgent& a, const dtCrowdAgent& b, float seconds) {
    float offset[3];
    float relative[3];
    dtVsub(offset, b.npos, a.npos);
    dtVsub(relative, b.vel, a.vel);
    const float closing = -dtVdot2D(offset, relative);
    const float speedSqr = dtVdot2D(relative, relative);
    const float t = closing > 0 ? std::min(closing / speedSqr, seconds) : 0;
    float nearest[3];
    dtVmad(nearest, offset, relative, t);
    const float swerve =
        (a.params.maxAcceleration + b.params.maxAcceleration) * seconds * seconds / 2;
    const float clear = a.params.radius + b.params.radius + swerve;
    return dtVdot2D(nearest, nearest) > clear * clear;
}

// An agent walking a path can coast on its velocity until its next turn when it can still
// brake for its path's end after coasting (with a margin), and stays clear of the neighbours
// it had at its last step. Otherwise it steps.
constexpr float kCoastEndMarginRadii = 0.5f;
bool MayCoast(dtCrowd& crowd, const dtCrowdAgent& a, float coastSeconds) {
    if (a.state != DT_CROWDAGENT_STATE_WALKING || a.targetState != DT_CROWDAGENT_TARGET_VALID ||
        !(a.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
        return false;
    }
    const float speed = dtVlen(a.vel);
    const float braking = speed * speed / (2 * std::max(a.params.maxAcceleration, 1e-3f));
    const float coasted = speed * coastSeconds;
    if (DistanceToEnd(a) <= braking + coasted + kCoastEndMarginRadii * a.params.radius)
        return false;
    for (int i = 0; i < a.nneis; ++i) {
        if (!StayClear(a, *crowd.getAgent(a.neis[i].idx), coastSeconds))
            return false;
    }
    return true;
}

// An agent takes one crowd step in `turns`, its turn set by its slot; in open space, with no
// neighbour and no wall near at its last step, only one in kOpenTurns times that. Between its
// turns it sits the step out when it may coast until the next.
constexpr unsigned kOpenTurns = 2;
bool SitsOut(dtCrowd& crowd, const dtCrowdAgent& a, unsigned index, unsigned step, unsigned turns,
             float dt) {
    const bool open = a.nneis == 0 && a.boundary.getSegmentCount() == 0;
    const unsigned every = (open ? kOpenTurns : 1) * turns;
    return index % every != step % every && MayCoast(crowd, a, dt * static_cast<float>(every));
}

}  // namespace

void NavCrowd::ConfigureAvoidance() {
    for (int i = 0; i < kBandCount; ++i) {
        dtObstacleAvoidanceParams p = *_crowd->getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = kVelocityDirections;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 2;
        p.weightDesVel = kBands[i].desiredVelocityWeight;
        p.horizTime = kBands[i].horizonSeconds;
        p.weightToi = kBands[i].impactWeight;
        _crowd->setObstacleAvoidanceParams(i, &p);
        p.adaptiveDivs = kCrowdVelocityDirections;
        _crowd->setObstacleAvoidanceParams(kBandCount + i, &p);
    }
}

bool NavCrowd::Crowded() const {
    return static_cast<int>(_agentSlots.size()) > kCrowdedAgents;
}

dtCrowdAgentParams NavCrowd::Params(const NavMeshAgent& agent) const {
    dtCrowdAgentParams p{};
    p.radius = std::max(agent.Radius(), kMinRadius);
    p.height = std::max(agent.Height(), kMinHeight);
    p.maxAcceleration = std::max(0.0f, agent.Acceleration());
    p.maxSpeed = std::max(0.0f, agent.Speed());
    p.collisionQueryRange = p.radius * kCollisionQueryRadii;
    p.pathOptimizationRange = p.radius * kPathOptimizationRadii;
    const int band = BandOf(agent.AvoidancePriority());
    p.obstacleAvoidanceType = static_cast<unsigned char>(Crowded() ? kBandCount + band : band);
    p.separationWeight = kBands[band].separationWeight;
    p.updateFlags = kSteering | kAvoiding;
    return p;
}

void NavCrowd::ApplyParams(const NavMeshAgent& agent, dtCrowdAgent& a) const {
    a.params = Params(agent);
    a.params.maxSpeed = UndoCrowdSlowdown(DesiredSpeed(agent, a), a);
    // A standing agent has nothing to steer; others still steer around it.
    if (a.params.maxSpeed <= 0)
        a.params.updateFlags = kSteering;
}

void NavCrowd::FollowTransform(NavMeshAgent& agent, dtCrowdAgent& a) {
    if (!agent._updatePosition)
        return;
    const Vec3 now = agent.GetTransform().Position();
    const float moved = math::Distance(now, agent._writtenPosition);
    if (moved <= kExternalMoveTolerance)
        return;
    // Someone else moved the object (a tween, a teleport): follow it.
    if (moved > kNudgeReach) {
        Replace(agent, now);
        return;
    }
    float p[3];
    Store(now, p);
    a.corridor.movePosition(p, &_world.Query(), _crowd->getFilter(a.params.queryFilterType));
    dtVcopy(a.npos, a.corridor.getPos());
    _slots[static_cast<size_t>(agent._crowdIndex)].drifted = false;
    agent._writtenPosition = now;
}

void NavCrowd::PinBlockers() {
    for (int index : _blockerSlots) {
        const Slot& slot = _slots[static_cast<size_t>(index)];
        dtCrowdAgent& a = *_crowd->getEditableAgent(index);
        float pin[3];
        Store(slot.pin, pin);
        a.corridor.reset(slot.pinRef, pin);
        dtVcopy(a.npos, pin);
        Store(slot.pinVelocity, a.vel);
        dtVcopy(a.nvel, a.vel);
        dtVcopy(a.dvel, a.vel);
    }
}

// Detour steps only agents on the ground: one marked as crossing an off-mesh link, with no link
// to animate it along (the mesh has none), stays out of the step's neighbour search, steering,
// avoidance and collisions, while the others still see it and steer around it.
void NavCrowd::TakeTurns(float dt) {
    _coasting.clear();
    ++_step;
    const int agents = static_cast<int>(_agentSlots.size());
    const int turns =
        Crowded() ? std::clamp((agents + kAgentsPerTurn - 1) / kAgentsPerTurn, 2, kMaxTurns) : 1;
    for (int index : _agentSlots) {
        dtCrowdAgent& a = *_crowd->getEditableAgent(index);
        if (turns > 1 && SitsOut(*_crowd, a, static_cast<unsigned>(index), _step,
                                 static_cast<unsigned>(turns), dt)) {
            a.state = DT_CROWDAGENT_STATE_OFFMESH;
            _coasting.push_back(index);
        } else {
            _slots[static_cast<size_t>(index)].coasted = false;
            CatchUp(index, a);
        }
    }
}

// Most coasting moves stay over the polygon the agent's path starts on: there the move along
// the mesh is the move itself at the polygon's height, and the path catches up at the agent's
// next step. Others move along the mesh at once.
void NavCrowd::Coast(float dt) {
    for (int index : _coasting) {
        dtCrowdAgent& a = *_crowd->getEditableAgent(index);
        a.state = DT_CROWDAGENT_STATE_WALKING;
        float p[3];
        dtVmad(p, a.npos, a.vel, dt);
        Slot& slot = _slots[static_cast<size_t>(index)];
        slot.coasted = true;
        if (dtStatusSucceed(_world.Query().getPolyHeight(a.corridor.getFirstPoly(), p, &p[1]))) {
            dtVcopy(a.npos, p);
            slot.drifted = true;
            continue;
        }
        // A failed move (its ground gone) keeps the position for the crowd to mend.
        if (a.corridor.movePosition(p, &_world.Query(),
                                    _crowd->getFilter(a.params.queryFilterType)))
            dtVcopy(a.npos, a.corridor.getPos());
        slot.drifted = false;
    }
    _coasting.clear();
}

void NavCrowd::CatchUp(int index, dtCrowdAgent& a) {
    Slot& slot = _slots[static_cast<size_t>(index)];
    if (!slot.drifted)
        return;
    slot.drifted = false;
    if (a.corridor.movePosition(a.npos, &_world.Query(),
                                _crowd->getFilter(a.params.queryFilterType)))
        dtVcopy(a.npos, a.corridor.getPos());
}

template <class Fn>
void NavCrowd::ForEachAgent(Fn fn) {
    _walk.assign(_agentSlots.begin(), _agentSlots.end());
    for (int index : _walk) {
        if (NavMeshAgent* agent = AgentAt(index))
            fn(*agent);
    }
}

void NavCrowd::WriteBack(NavMeshAgent& agent, float movedSeconds) {
    dtCrowdAgent& a = Editable(agent);
    if (a.state == DT_CROWDAGENT_STATE_INVALID) {
        // Its ground was carved away beyond the crowd's own reach: find the nearest again.
        Replace(agent, ToVec3(a.npos));
        return;
    }
    Transform& transform = agent.GetTransform();
    // Standing agents leave their transforms untouched (others watch transform changes).
    if (agent._updatePosition && ToVec3(a.npos) != agent._writtenPosition) {
        transform.SetPosition(ToVec3(a.npos));
        agent._writtenPosition = transform.Position();
    }
    const Vec3 flat(a.vel[0], 0, a.vel[2]);
    // A coasting agent keeps its velocity: once it faces that way it has nothing to turn.
    const bool faced =
        _slots[static_cast<size_t>(agent._crowdIndex)].coasted && Faces(transform.Rotation(), flat);
    if (agent._updateRotation && !faced && math::Magnitude(flat) > kTurnMinSpeed) {
        const float maxDegrees = std::max(0.0f, agent.AngularSpeed()) * movedSeconds;
        transform.SetRotation(
            math::RotateTowards(transform.Rotation(), math::LookRotation(flat), maxDegrees));
    }
    // A destination that moved during the search, or a target whose ground vanished.
    const bool lost = agent._hasDestination && a.targetState == DT_CROWDAGENT_TARGET_NONE;
    if ((agent._reconcile && !Searching(a)) || lost) {
        agent._reconcile = false;
        SetDestination(agent, agent._destination);
    }
}

void NavCrowd::Step(float dt) {
    if (!(dt > 0))
        return;
    const int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxStep)), 1, kMaxSubSteps);
    const float step = std::min(dt / static_cast<float>(steps), kMaxStep);
    ForEachAgent([&](NavMeshAgent& agent) { FollowTransform(agent, Editable(agent)); });
    for (int s = 0; s < steps; ++s) {
        ForEachAgent([&](NavMeshAgent& agent) { ApplyParams(agent, Editable(agent)); });
        PinBlockers();
        TakeTurns(step);
        _crowd->update(step, nullptr);
        Coast(step);
    }
    PinBlockers();
    const float moved = step * static_cast<float>(steps);
    ForEachAgent([&](NavMeshAgent& agent) { WriteBack(agent, moved); });
}

}  // namespace engine::nav
