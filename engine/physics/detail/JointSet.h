#pragma once
// Engine-private: the hinge constraints of the registered HingeJoints. A joint is built once
// both of its bodies are in the world, rebuilt from the current poses after it or one of its
// bodies changed, and checked for breaking after every step.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/detail/Actor.h"

namespace engine::detail {

struct JointBreak {
    ObjectId joint;
    float force;
};

class JointSet {
public:
    explicit JointSet(btDiscreteDynamicsWorld& world) : _world(world) {}
    ~JointSet();
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    JointRecord& Add(HingeJoint& joint);
    void Remove(JointRecord& record);
    // Drops the constraint; it is built again from the current poses.
    void Invalidate(JointRecord& record);
    // Drops every constraint on `actor` before it leaves the world.
    void Detach(const Actor& actor);
    void BuildPending();
    bool HasPending() const { return _pending; }
    // Joints whose force or torque went over their limits in the last step: their constraints
    // are gone already.
    std::vector<JointBreak> TakeBreaks();

private:
    btDiscreteDynamicsWorld& _world;
    std::vector<std::unique_ptr<JointRecord>> _records;
    bool _pending = false;
    bool _anchorsStale = false;

    void Drop(JointRecord& record);
    void Build(JointRecord& record);
    void MarkAnchors();
    static void Anchor(Actor& actor);
};

}  // namespace engine::detail
