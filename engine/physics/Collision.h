#pragma once
// What a component hears in OnCollisionEnter: the other side of a new contact.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0};
    // Unit vector pointing from the other collider towards this one.
    Vec3 normal{0};
    // Negative while the two shapes overlap.
    float separation = 0;
};

// Pointers stay valid until the end of the frame (destruction is deferred to then).
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, or null
    Collider* thisCollider = nullptr;  // which of this side's colliders was touched
    // The other side's velocity minus this side's, at the first contact point, as they were
    // before the step that made the contact (world units per second).
    Vec3 relativeVelocity{0};
    // Total impulse the step applied to this side to resolve the contact (newton seconds).
    Vec3 impulse{0};
    // Never empty; contacts[0] is the first contact point.
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
