#pragma once
// ConstantForce: adds the same force and torque to the Rigidbody on its object every physics
// step (ForceMode::Force), in world axes and in the body's own axes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ConstantForce final : public Component {
    ENGINE_COMPONENT(ConstantForce)
public:
    Vec3 Force() const { return _force; }
    void SetForce(const Vec3& force) { _force = force; }
    Vec3 RelativeForce() const { return _relativeForce; }
    void SetRelativeForce(const Vec3& force) { _relativeForce = force; }
    Vec3 Torque() const { return _torque; }
    void SetTorque(const Vec3& torque) { _torque = torque; }

    void Fields(FieldVisitor& v) override;

protected:
    void FixedUpdate() override;

private:
    Vec3 _force{0};
    Vec3 _relativeForce{0};
    Vec3 _torque{0};
};

}  // namespace engine
