#pragma once
// Kestrum::MovementNavMesh: a walker that moves its object over the navigation mesh from the
// camp stick. The speed scales with the deflection; a deflection shorter than 0.1 does nothing.
// Each step goes to the mesh point nearest the candidate position (within 0.3 units), so the
// walker never leaves the mesh; it turns towards the stick by at most angularSpeed radians per
// second, also when the mesh stops it. Registered as "Kestrum::MovementNavMesh".
//
// Content fields: "speed" (units per second, default 10), "angularSpeed" (radians per second,
// default 7).
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/FloatingJoystick.h"

namespace Kestrum {

class MovementNavMesh : public engine::Behaviour {
    ENGINE_NAMESPACED_COMPONENT(Kestrum, MovementNavMesh)
public:
    static constexpr float kMinSqrMagnitude = 0.01f;
    static constexpr float kSampleDistance = 0.3f;
    static constexpr float kMinStep = 0.02f;

    engine::Ref<engine::FloatingJoystick> joystick;
    float speed = 10;
    float angularSpeed = 7;
    engine::Vec3 inputValue{0};
    float inputSqrMagnitude = 0;
    engine::Ref<engine::Animator> animator;

    void Fields(engine::FieldVisitor& v) override {
        v("speed", speed);
        v("angularSpeed", angularSpeed);
    }

    // One walk step of `dt` seconds.
    void Step(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    void Turn(float dt);
};

}  // namespace Kestrum
