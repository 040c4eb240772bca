#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine {

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger)
        return;
    _isTrigger = trigger;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return PhysicsWorld::Current().Internal().OwnerOf(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Internal().AddCollider(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Current().Internal().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (_record)
        PhysicsWorld::Current().Internal().ColliderChanged(*this);
}

}  // namespace engine
