#pragma once
// Engine-private: the agents of one navigation mesh in a DetourCrowd. It places agents, keeps
// their paths (moving the end of a path for small destination changes rather than searching
// again), steps the crowd in bounded sub-steps and writes the agents' transforms back.
// Non-carving obstacles join it as pinned "blockers" that agents steer around.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/nav/detail/NavDetour.h"

namespace engine {
class NavMeshAgent;
}

namespace engine::nav {

class NavWorld;

class NavCrowd {
public:
    static constexpr int kMaxAgents = 1024;  // agents and blockers together

    enum class Placement { Placed, OffMesh, Full };

    // Null with `error` when Detour cannot set up the crowd.
    static std::unique_ptr<NavCrowd> Create(NavWorld& world, std::string& error);

    // Puts the agent on the mesh point nearest `position` and starts its destination's search.
    Placement Place(NavMeshAgent& agent, const Vec3& position);
    void Remove(NavMeshAgent& agent);
    // The agent must be placed. False when no mesh point is near `target`.
    bool SetDestination(NavMeshAgent& agent, const Vec3& target);
    float RemainingDistance(const NavMeshAgent& agent);
    bool PathPending(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    Vec3 Position(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent) const;
    void SetVelocity(NavMeshAgent& agent, const Vec3& velocity);

    // A circle agents steer around, held at `position`. -1 when the crowd is full or no mesh
    // is near.
    int AddBlocker(const Vec3& position, float radius, float height);
    void MoveBlocker(int index, const Vec3& position, const Vec3& velocity);
    void RemoveBlocker(int index);

    // One frame of `dt` scaled seconds: nothing moves at 0.
    void Step(float dt);

    static long PathSearches();

private:
    // Floors for agent sizes, so a bad value cannot break the crowd.
    static constexpr float kMinRadius = 0.05f;
    static constexpr float kMinHeight = 0.1f;
    // How far, in agent radii, an agent sees neighbours and walls to avoid.
    static constexpr float kCollisionQueryRadii = 6;
    // Above kCrowdedAgents placed agents they take a turn for each kAgentsPerTurn, up to
    // kMaxTurns: each crowd step only the agents whose turn it is look for neighbours, steer
    // and avoid, the others coast on their velocity. Meeting neighbours costs more the denser
    // the crowd, so without turns a crowd's step would outgrow its size.
    static constexpr int kCrowdedAgents = 64;
    static constexpr int kAgentsPerTurn = 50;
    static constexpr int kMaxTurns = 6;

    struct Slot {
        ObjectId agent;  // null for blockers and free slots
        bool blocker = false;
        dtPolyRef pinRef = 0;
        Vec3 pin{0};
        Vec3 pinVelocity{0};
        // Coasted within its path's first polygon: the path's start lags its position.
        bool drifted = false;
        bool coasted = false;  // at the last crowd step
    };

    // Waiting for its path search to start or finish.
    static bool Searching(const dtCrowdAgent& crowdAgent);

    explicit NavCrowd(NavWorld& world) : _world(world) {}
    bool Init(std::string& error);
    void ConfigureAvoidance();
    // Placed agents take turns.
    bool Crowded() const;

    NavMeshAgent* AgentAt(int index) const;
    dtCrowdAgent& Editable(const NavMeshAgent& agent) const;
    void Request(NavMeshAgent& agent, dtPolyRef ref, const Vec3& p);
    bool MoveTarget(dtCrowdAgent& crowdAgent, const Vec3& target);
    bool Retarget(NavMeshAgent& agent, dtCrowdAgent& crowdAgent, dtPolyRef ref, const Vec3& p);
    dtCrowdAgentParams Params(const NavMeshAgent& agent) const;
    void ApplyParams(const NavMeshAgent& agent, dtCrowdAgent& crowdAgent) const;
    void FollowTransform(NavMeshAgent& agent, dtCrowdAgent& crowdAgent);
    void Replace(NavMeshAgent& agent, const Vec3& position);
    void WriteBack(NavMeshAgent& agent, float movedSeconds);
    void PinBlockers();
    void TakeTurns(float dt);
    void Coast(float dt);
    // Moves the path's start to a drifted agent's position.
    void CatchUp(int index, dtCrowdAgent& crowdAgent);
    // Calls `fn` for each placed agent in slot order, over a copy of the list, since `fn` may
    // place an agent again.
    template <class Fn>
    void ForEachAgent(Fn fn);

    NavWorld& _world;
    Owned<dtCrowd> _crowd;
    std::vector<Slot> _slots;
    // Slot indices in use, ascending, so a frame walks what is there rather than every slot.
    std::vector<int> _agentSlots;
    std::vector<int> _blockerSlots;
    std::vector<int> _walk;
    std::vector<int> _coasting;  // slots left out of this crowd step
    unsigned _step = 0;          // counts crowd steps, for the turns
    std::vector<dtPolyRef> _pathScratch;
};

}  // namespace engine::nav
