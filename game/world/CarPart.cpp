/*
 * Frees a hinged piece from the car and pushes it, a force of 1000 counting as 800.
 */
#include "game/world/CarPart.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

void CarPart::MaceHit(engine::Vec3 force) {
    engine::GameObject& object = GetGameObject();
    object.GetTransform().SetParent(nullptr, true);
    if (auto* joint = object.GetComponent<engine::HingeJoint>())
        engine::Destroy(*joint);
    if (auto* body = object.GetComponent<engine::Rigidbody>())
        body->AddForce(engine::math::ClampMagnitude(force, kMaxMaceForce));
    // Removes only this component; the piece itself stays in the scene as a loose body.
    engine::Destroy(*this);
}
