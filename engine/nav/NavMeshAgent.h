#pragma once
// An agent that walks its object over the navigation mesh, steering around other agents and
// obstacles. Set a destination (as often as every frame: a target that moves a little shifts
// the end of the current path instead of starting a new search); the agent moves its
// transform after Update by the scaled frame time, turns it towards where it walks, slows down
// on arrival and stands once within the stopping distance.
//
// An enabled agent joins the mesh at the frame's navigation step, at the mesh point nearest its
// transform; a disabled one leaves it and keeps its destination for when it is enabled again.
// Speeds are world units per second, angles degrees.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace nav {
class NavCrowd;
class NavSystem;
}  // namespace nav

class NavMeshAgent final : public Component {
    ENGINE_COMPONENT(NavMeshAgent)
public:
    static constexpr int kMaxAvoidancePriority = 99;

    // Walks to the mesh point nearest `target` (within a couple of units). False, keeping the
    // current path, when no mesh point is near or no mesh exists.
    bool SetDestination(const Vec3& target);
    // The last destination accepted, on the mesh; the agent's position before any.
    Vec3 Destination() const;

    bool IsStopped() const { return _isStopped; }
    // A stopped agent keeps its path and brakes at its acceleration.
    void SetIsStopped(bool stopped) { _isStopped = stopped; }

    // Distance left along the path to its end: 0 without a destination, infinity while the
    // path is pending or was not found.
    float RemainingDistance() const;
    // A destination waits for its path search (or for the agent to join the mesh).
    bool PathPending() const;
    bool HasPath() const;
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }

    Vec3 Velocity() const;
    // Overrides the current velocity; steering takes over again from it.
    void SetVelocity(const Vec3& velocity);
    // Moves the agent to the mesh point nearest `position` at once, keeping its destination.
    // False when no mesh point is near.
    bool Warp(const Vec3& position);
    // Where the agent stands on the mesh (its transform's position while UpdatePosition).
    Vec3 NextPosition() const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration) { _acceleration = acceleration; }
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    bool AutoBraking() const { return _autoBraking; }
    // Without it the agent keeps its speed until about two radii from the end of its path.
    void SetAutoBraking(bool autoBraking) { _autoBraking = autoBraking; }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    // 0 (most important) to 99: less important agents give way. Values outside are clamped.
    int AvoidancePriority() const { return _avoidancePriority; }
    void SetAvoidancePriority(int priority);
    // Whether the agent writes its transform's position / rotation (both on by default).
    bool UpdatePosition() const { return _updatePosition; }
    void SetUpdatePosition(bool update) { _updatePosition = update; }
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    // Path searches agents have started since the process began: a probe for tests and
    // benchmarks that a moving destination does not search every frame.
    static long PathSearchCount();

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class nav::NavCrowd;
    friend class nav::NavSystem;

    float _speed = 3.5f;
    float _angularSpeed = 120;
    float _acceleration = 8;
    float _stoppingDistance = 0;
    bool _autoBraking = true;
    float _radius = 0.5f;
    float _height = 2;
    int _avoidancePriority = 50;

    bool _isStopped = false;
    bool _updatePosition = true;
    bool _updateRotation = true;
    // Run-time state kept by the crowd.
    int _crowdIndex = -1;
    bool _hasDestination = false;
    bool _reconcile = false;  // the destination moved while its search was running
    bool _offMeshReported = false;
    Vec3 _destination{0};
    Vec3 _plannedTarget{0};    // where the last path search went
    double _searchedAt = 0;    // scaled time of that search
    Vec3 _writtenPosition{0};  // what the agent last wrote to its transform
};

}  // namespace engine
