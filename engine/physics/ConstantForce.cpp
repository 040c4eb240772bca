/*
 * Looks up the Rigidbody on its own object at every FixedUpdate, so one added or removed later is
 * noticed, and does nothing without one.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ConstantForce::Fields(FieldVisitor& v) {
    v("_force", _force);
    v("_relativeForce", _relativeForce);
    v("_torque", _torque);
}

void ConstantForce::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body)
        return;
    body->AddForce(_force);
    body->AddRelativeForce(_relativeForce);
    body->AddTorque(_torque);
}

}  // namespace engine
