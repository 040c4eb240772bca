#pragma once
// HingeJoint: keeps the Rigidbody on its object turning about one axis through `anchor`,
// joined to `connectedBody` or, when that is empty, to a fixed point in the world. Anchor and
// axis are in the object's local space; the connected side's anchor is taken from the poses
// at the moment the joint is built (when it is enabled, or after a setter changed it).
//
// With `useLimits` the hinge turns only between `limitMin` and `limitMax` degrees (each within
// -180 ... 180) from the angle it was built at; the sign follows the right hand about the axis.
//
// A joint breaks when, in one step, the force it applies exceeds `breakForce` (newtons) or
// its torque about the body's centre of mass exceeds `breakTorque` (newton metres); both are
// infinite by default. On a break the constraint goes at once, OnJointBreak is raised with the
// break force after the step, and the joint component is destroyed at the end of the frame.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;
namespace detail {
class BulletWorld;
struct JointRecord;
}  // namespace detail

class HingeJoint final : public Component {
    ENGINE_COMPONENT(HingeJoint)
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    ~HingeJoint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vec3 Anchor() const { return _anchor; }
    void SetAnchor(const Vec3& anchor);
    Vec3 Axis() const { return _axis; }
    void SetAxis(const Vec3& axis);
    // Whether the two joined bodies still collide with each other (default: they do not).
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    bool UseLimits() const { return _useLimits; }
    float LimitMin() const { return _limitMin; }
    float LimitMax() const { return _limitMax; }
    // Degrees; turns the limits on.
    void SetLimits(float minDegrees, float maxDegrees);
    float BreakForce() const { return _breakForce; }
    void SetBreakForce(float force);
    float BreakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque);

    Event<float> OnJointBreak;

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::BulletWorld;

    Ref<Rigidbody> _connectedBody;
    Vec3 _anchor{0};
    Vec3 _axis{1, 0, 0};
    bool _enableCollision = false;
    bool _useLimits = false;
    float _limitMin = -90;
    float _limitMax = 90;
    float _breakForce = kInfinity;
    float _breakTorque = kInfinity;
    detail::JointRecord* _record = nullptr;  // set while registered with the world

    void Changed();
};

}  // namespace engine
