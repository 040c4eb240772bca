#pragma once
// Engine-private: calls the contact hooks of the receivers on one side of a pair (see
// Collider.h), checking before each call that both colliders are still there.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
struct Collision;
}

namespace engine::detail {

// Tells `self`'s receivers that `other` entered, while both colliders stay enabled on active
// objects. Each receiver is added to `heard` just before its call, so the matching exit reaches
// exactly the components that heard the enter, even when the pair ends during the delivery.
void DeliverTriggerEnter(ObjectId self, ObjectId other, std::vector<ObjectId>& heard);
// Tells the components in `heard` (still there, on active objects) that `other` left `self`.
void DeliverTriggerExit(ObjectId self, ObjectId other, const std::vector<ObjectId>& heard);
// Tells `self`'s receivers about a new collision with `collision.collider`.
void DeliverCollision(ObjectId self, ObjectId other, const Collision& collision);

}  // namespace engine::detail
