/*
 * Forwards an agent's queries and commands to the crowd while the agent holds a crowd index, and
 * falls back to the component's own fields or transform while it holds none. Enabling and
 * disabling only tell the navigation system about the agent; joining the mesh happens later, in
 * that system's frame step. A destination accepted before then waits in the component.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/nav/detail/NavSystem.h"

namespace engine {

namespace {

// Null both for an agent that has not been placed and when the system is gone, so a caller's null
// branch must make sense for either case.
nav::NavCrowd* CrowdOf(const NavMeshAgent& agent) {
    if (!agent.IsOnNavMesh())
        return nullptr;
    nav::NavSystem* nav = nav::NavSystem::Find();
    return nav ? nav->Crowd() : nullptr;
}

}  // namespace

long NavMeshAgent::PathSearchCount() {
    return nav::NavCrowd::PathSearches();
}

// Visits the tuning values only; the stop flag, the update flags and the destination are run-time
// state and stay out.
void NavMeshAgent::Fields(FieldVisitor& v) {
    v("_speed", _speed);
    v("_angularSpeed", _angularSpeed);
    v("_acceleration", _acceleration);
    v("_stoppingDistance", _stoppingDistance);
    v("_autoBraking", _autoBraking);
    v("_radius", _radius);
    v("_height", _height);
    v("_avoidancePriority", _avoidancePriority);
}

void NavMeshAgent::OnEnable() {
    if (auto* nav = nav::NavSystem::Find())
        nav->AgentEnabled(*this);
}

void NavMeshAgent::OnDisable() {
    if (auto* nav = nav::NavSystem::Find())
        nav->AgentDisabled(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (nav::NavCrowd* crowd = CrowdOf(*this))
        return crowd->SetDestination(*this, target);
    // Not on the mesh yet: remember the nearest mesh point for when the agent joins.
    NavMeshHit hit;
    constexpr float kReach = 2.0f;
    if (!NavMesh::SamplePosition(target, kReach, hit, NavMesh::kAllAreas))
        return false;
    // Written only after the sample succeeded, so a refused target leaves an earlier destination
    // in place.
    _destination = hit.position;
    _hasDestination = true;
    return true;
}

Vec3 NavMeshAgent::Destination() const {
    return _hasDestination ? _destination : NextPosition();
}

float NavMeshAgent::RemainingDistance() const {
    if (nav::NavCrowd* crowd = CrowdOf(*this))
        return crowd->RemainingDistance(*this);
    // Infinity keeps a test such as "remaining <= stopping distance" from reporting arrival before
    // the agent has joined the mesh.
    return _hasDestination ? std::numeric_limits<float>::infinity() : 0;
}

bool NavMeshAgent::PathPending() const {
    if (nav::NavCrowd* crowd = CrowdOf(*this))
        return crowd->PathPending(*this);
    return _hasDestination && IsActiveAndEnabled() && NavMesh::Exists();
}

bool NavMeshAgent::HasPath() const {
    nav::NavCrowd* crowd = CrowdOf(*this);
    return crowd && crowd->HasPath(*this);
}

Vec3 NavMeshAgent::Velocity() const {
    nav::NavCrowd* crowd = CrowdOf(*this);
    return crowd ? crowd->Velocity(*this) : Vec3(0);
}

void NavMeshAgent::SetVelocity(const Vec3& velocity) {
    if (nav::NavCrowd* crowd = CrowdOf(*this))
        crowd->SetVelocity(*this, velocity);
}

Vec3 NavMeshAgent::NextPosition() const {
    nav::NavCrowd* crowd = CrowdOf(*this);
    return crowd ? crowd->Position(*this) : GetTransform().Position();
}

bool NavMeshAgent::Warp(const Vec3& position) {
    nav::NavSystem* nav = nav::NavSystem::Find();
    NavMeshHit hit;
    constexpr float kReach = 2.0f;
    if (!nav || !NavMesh::SamplePosition(position, kReach, hit, NavMesh::kAllAreas))
        return false;
    // An agent in the crowd is taken out and placed afresh at the sampled point. One that is
    // waiting only has its transform moved, which is where the system's placement pass reads its
    // position.
    if (nav::NavCrowd* crowd = CrowdOf(*this)) {
        crowd->Remove(*this);
        return crowd->Place(*this, hit.position) == nav::NavCrowd::Placement::Placed;
    }
    GetTransform().SetPosition(hit.position);
    return true;
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
    // For example 150 is stored as 99 and -5 as 0.
    _avoidancePriority = std::clamp(priority, 0, kMaxAvoidancePriority);
}

}  // namespace engine
