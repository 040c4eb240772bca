/*
 * Holds the hinge's settings and keeps the physics world informed of them. Enabling registers the
 * joint and disabling removes it; in between, the setters that describe the constraint end in
 * Changed(), which passes the news on.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine {

HingeJoint::~HingeJoint() = default;

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Changed();
}

void HingeJoint::SetAnchor(const Vec3& anchor) {
    _anchor = anchor;
    Changed();
}

void HingeJoint::SetAxis(const Vec3& axis) {
    _axis = axis;
    Changed();
}

void HingeJoint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Changed();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    _useLimits = true;
    _limitMin = minDegrees;
    _limitMax = maxDegrees;
    Changed();
}

// The two break thresholds are only stored: unlike the other setters, they make no Changed() call.
void HingeJoint::SetBreakForce(float force) {
    _breakForce = force;
}

void HingeJoint::SetBreakTorque(float torque) {
    _breakTorque = torque;
}

void HingeJoint::Fields(FieldVisitor& v) {
    v("_connectedBody", _connectedBody);
    v("_anchor", _anchor);
    v("_axis", _axis);
    v("_enableCollision", _enableCollision);
    v("_useLimits", _useLimits);
    v("_limitMin", _limitMin);
    v("_limitMax", _limitMax);
    v("_breakForce", _breakForce);
    v("_breakTorque", _breakTorque);
}

void HingeJoint::OnEnable() {
    PhysicsWorld::Current().Internal().AddJoint(*this);
}

void HingeJoint::OnDisable() {
    PhysicsWorld::Current().Internal().RemoveJoint(*this);
}

void HingeJoint::Changed() {
    // _record is null while the joint is not registered; values set then simply wait in the fields
    // for OnEnable.
    if (_record)
        PhysicsWorld::Current().Internal().JointChanged(*this);
}

}  // namespace engine
