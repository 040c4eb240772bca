/*
 * Turns registered hinge joints into Bullet constraints, lazily. Add and Invalidate only flag
 * work; BuildPending later builds each flagged record whose bodies are ready and keeps the rest
 * for another call. Constraints leave the world through Drop, whether the joint is removed,
 * changed, detached or broken. Building and dropping both mark the anchor flags stale, and
 * BuildPending recomputes them last, once the set of constraints is settled.
 */
#include "engine/physics/detail/JointSet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/Convert.h"

namespace engine::detail {

namespace {

bool Ready(const Actor* actor) {
    return actor && !actor->dirty && actor->inWorld && actor->Rigid();
}

btVector3 AxisOrDefault(const Vec3& axis) {
    Vec3 unit = math::Normalized(axis);
    return ToBt(math::Magnitude(unit) > 0 ? unit : math::kRight);
}

}  // namespace

// The world holds raw pointers to the constraints, so they are taken out before the records that
// own them are freed; the world must still exist here.
JointSet::~JointSet() {
    for (auto& record : _records)
        Drop(*record);
}

JointRecord& JointSet::Add(HingeJoint& joint) {
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    _records.push_back(std::move(record));
    _pending = true;
    return *_records.back();
}

// `record` is destroyed by the erase, so the caller's reference dangles afterwards.
void JointSet::Remove(JointRecord& record) {
    Drop(record);
    std::erase_if(_records, [&](const auto& r) { return r.get() == &record; });
}

void JointSet::Invalidate(JointRecord& record) {
    Drop(record);
    record.dirty = true;
    _pending = true;
}

// Invalidate leaves the length of _records alone, so the loop can go on. The records stay dirty
// and are built again once their actors are ready.
void JointSet::Detach(const Actor& actor) {
    for (auto& record : _records) {
        if (record->a == &actor || record->b == &actor)
            Invalidate(*record);
    }
}

void JointSet::Drop(JointRecord& record) {
    if (record.a)
        record.a->anchor = false;
    if (record.b)
        record.b->anchor = false;
    // Another hinge may still need the flags just cleared on these actors, so they are worked out
    // again from all records.
    _anchorsStale = true;
    if (record.constraint) {
        _world.removeConstraint(record.constraint.get());
        record.constraint.reset();
    }
    record.a = record.b = nullptr;
}

void JointSet::BuildPending() {
    if (_pending) {
        // Cleared first, then set again by a record that Build left dirty because a body was not
        // ready; that one is retried on the next call.
        _pending = false;
        for (auto& record : _records) {
            if (record->dirty)
                Build(*record);
            if (record->dirty)
                _pending = true;
        }
    }
    if (_anchorsStale)
        MarkAnchors();
}

// The kinematic side of every hinge to a dynamic body must follow its Transform at once, and
// stay awake so the solver sees how it moves.
void JointSet::MarkAnchors() {
    _anchorsStale = false;
    for (auto& record : _records) {
        Actor* a = record->a;
        Actor* b = record->b;
        if (!record->constraint || !a || !b)
            continue;
        // Only a hinge with exactly one dynamic side makes an anchor, and the anchor is the other
        // side.
        if (a->Dynamic() && !b->Dynamic())
            Anchor(*b);
        if (b->Dynamic() && !a->Dynamic())
            Anchor(*a);
    }
}

void JointSet::Anchor(Actor& actor) {
    actor.anchor = true;
    if (actor.kinematic)
        actor.Rigid()->forceActivationState(DISABLE_DEACTIVATION);
}

void JointSet::Build(JointRecord& record) {
    HingeJoint& joint = *record.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    Actor* a = own ? BulletWorld::ActorOf(*own) : nullptr;
    Rigidbody* other = joint.ConnectedBody();
    Actor* b = other ? BulletWorld::ActorOf(*other) : nullptr;
    // A joint connected to its own body is treated as having no second body, so it hinges to the
    // world.
    if (b == a)
        b = nullptr;
    // Wait until both bodies are in the world; a connected body that is gone for good joins
    // the hinge to the world instead.
    if (!Ready(a) || (other && other != own && !Ready(b)))
        return;
    btRigidBody& bodyA = *a->Rigid();
    const Transform& t = joint.GetTransform();
    btVector3 pivot = ToBt(t.TransformPoint(joint.Anchor()));
    btVector3 axis = AxisOrDefault(t.TransformDirection(joint.Axis()));
    // The hinge's frame in A, with the axis as its Z; B gets the same frame at the current
    // poses, so the hinge angle counts from here.
    const btTransform& worldA = bodyA.getWorldTransform();
    // The transpose of a rotation is its inverse, so this brings the world axis into A's space.
    btVector3 localAxis = worldA.getBasis().transpose() * axis;
    btVector3 side, up;
    btPlaneSpace1(localAxis, side, up);
    // btMatrix3x3 takes its values row by row, so side, up and axis become the columns. A local
    // axis of (1,0,0) gives side (0,1,0) and up (0,0,1), and the frame's Z column is (1,0,0).
    btTransform frameA(btMatrix3x3(side.x(), up.x(), localAxis.x(), side.y(), up.y(), localAxis.y(),
                                   side.z(), up.z(), localAxis.z()),
                       worldA.inverse() * pivot);
    if (b) {
        btRigidBody& bodyB = *b->Rigid();
        // A's frame goes to world space and back into B. With A at x=2, B at x=5, neither rotated,
        // and the pivot at x=1 in A, the pivot is at x=3 in the world and x=-2 in B.
        btTransform frameB = bodyB.getWorldTransform().inverse() * worldA * frameA;
        record.constraint = std::make_unique<btHingeConstraint>(bodyA, bodyB, frameA, frameB);
    } else {
        record.constraint = std::make_unique<btHingeConstraint>(bodyA, frameA);
    }
    if (joint.UseLimits()) {
        // The limits are degrees, clamped before conversion: a maximum of 270 becomes 180 and
        // reaches Bullet as about 3.14.
        record.constraint->setLimit(glm::radians(std::clamp(joint.LimitMin(), -180.0f, 180.0f)),
                                    glm::radians(std::clamp(joint.LimitMax(), -180.0f, 180.0f)));
    }
    // Zeroed so that the load of an earlier constraint can't break the new one. Bullet keeps the
    // pointer, which stays valid while _records grows because each record has its own allocation.
    record.feedback = btJointFeedback{};
    record.constraint->setJointFeedback(&record.feedback);
    record.constraint->enableFeedback(true);
    // Bullet's second argument disables collision between the linked bodies, hence the negation.
    _world.addConstraint(record.constraint.get(), !joint.EnableCollision());
    if (b && !joint.EnableCollision()) {
        // A contact found before the joint existed would keep pushing the two apart.
        btBroadphaseProxy* pa = bodyA.getBroadphaseHandle();
        btBroadphaseProxy* pb = b->Rigid()->getBroadphaseHandle();
        if (pa && pb) {
            _world.getBroadphase()->getOverlappingPairCache()->removeOverlappingPair(
                pa, pb, _world.getDispatcher());
        }
    }
    // A sleeping body would not react to its new hinge until something else woke it.
    bodyA.activate(true);
    if (b)
        b->Rigid()->activate(true);
    record.a = a;
    record.b = b;
    // The early return above skips this, which is how BuildPending knows to try again.
    record.dirty = false;
    _anchorsStale = true;
}

std::vector<JointBreak> JointSet::TakeBreaks() {
    std::vector<JointBreak> breaks;
    for (auto& record : _records) {
        // A sleeping body is not solved, so its feedback is left over from an earlier step. `a` is
        // set whenever there is a constraint, since Build and Drop change them together.
        if (!record->constraint || !record->a->Rigid()->isActive())
            continue;
        const HingeJoint& joint = *record->joint;
        float force = record->feedback.m_appliedForceBodyA.length();
        float torque = record->feedback.m_appliedTorqueBodyA.length();
        // A load exactly at the limit holds; either value going over it is enough to break the
        // joint.
        if (force <= joint.BreakForce() && torque <= joint.BreakTorque())
            continue;
        breaks.push_back({joint.Id(), joint.BreakForce()});
        Drop(*record);
        // Broken for good: the component goes at the end of the frame.
        record->dirty = false;
    }
    return breaks;
}

}  // namespace engine::detail
