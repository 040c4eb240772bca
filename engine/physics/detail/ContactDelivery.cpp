#include "engine/physics/detail/ContactDelivery.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

Collider* FindCollider(ObjectId id) {
    return static_cast<Collider*>(ObjectRegistry::Find(id));
}

bool BothLive(ObjectId self, ObjectId other) {
    Collider* a = FindCollider(self);
    Collider* b = FindCollider(other);
    return a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled();
}

// The components that hear about `self`: those on its object and, for a part of a body on
// another object, those on the body's object. Ids, since handlers may add or remove components.
std::vector<ObjectId> Receivers(ObjectId self) {
    std::vector<ObjectId> ids;
    Collider* collider = FindCollider(self);
    if (!collider)
        return ids;
    const GameObject* objects[2] = {&collider->GetGameObject(), nullptr};
    if (Rigidbody* body = collider->AttachedRigidbody()) {
        if (&body->GetGameObject() != objects[0])
            objects[1] = &body->GetGameObject();
    }
    for (const GameObject* object : objects) {
        if (!object || !object->ActiveInHierarchy())
            continue;
        for (const auto& c : object->Components())
            ids.push_back(c->Id());
    }
    return ids;
}

Component* LiveReceiver(ObjectId id) {
    auto* component = static_cast<Component*>(ObjectRegistry::Find(id));
    return component && component->GetGameObject().ActiveInHierarchy() ? component : nullptr;
}

}  // namespace

void DeliverTriggerEnter(ObjectId self, ObjectId other, std::vector<ObjectId>& heard) {
    for (ObjectId id : Receivers(self)) {
        if (!BothLive(self, other))
            return;
        Component* component = LiveReceiver(id);
        if (!component)
            continue;
        heard.push_back(id);
        component->OnTriggerEnter(*FindCollider(other));
    }
}

void DeliverTriggerExit(ObjectId self, ObjectId other, const std::vector<ObjectId>& heard) {
    // A copy: an exit handler may end more pairs, but this list is final.
    const std::vector<ObjectId> receivers = heard;
    for (ObjectId id : receivers) {
        if (!FindCollider(self) || !FindCollider(other))
            return;
        if (Component* component = LiveReceiver(id))
            component->OnTriggerExit(*FindCollider(other));
    }
}

void DeliverCollision(ObjectId self, ObjectId other, const Collision& collision) {
    for (ObjectId id : Receivers(self)) {
        if (!BothLive(self, other))
            return;
        if (Component* component = LiveReceiver(id))
            component->OnCollisionEnter(collision);
    }
}

}  // namespace engine::detail
