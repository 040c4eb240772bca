#pragma once
// Engine-private: what the world keeps per Bullet object and per registered component.
//
// An Actor is one Bullet collision object:
//   Static      one solid collider without a body; follows its Transform.
//   Trigger     one trigger collider; follows its Transform, riding on `body` if it has one.
//   Body        a Rigidbody with all its solid colliders as one compound shape.
//   Controller  a CharacterController's capsule, a kinematic body moved by its Transform.
// Every Bullet object's user pointer is its Actor.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/TransformChain.h"

namespace engine {
class Collider;
class GameObject;
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

enum class ActorKind { Static, Trigger, Body, Controller };

struct Actor {
    ActorKind kind = ActorKind::Static;
    // Body: its own component. Trigger: the body it rides on, or null.
    Rigidbody* body = nullptr;
    // Body: its solid colliders. Others: exactly one.
    std::vector<Collider*> colliders;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    // Body: the compound's children and, at the same index, their colliders (a collider
    // without geometry has no child).
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::vector<Collider*> partColliders;
    TransformChain chain;  // Body: the body's own Transform
    Vec3 scale{1};         // lossy scale the shape was built with
    // The Bullet object's origin in the object's unscaled frame: the collider's centre, or the
    // body's centre of mass.
    Vec3 offset{0};
    LayerMask layers = 0;  // every layer of its colliders
    bool dirty = true;     // shape (and object) must be rebuilt before use
    bool inWorld = false;
    bool kinematic = false;  // as built: Body when kinematic, Controller always
    bool debris = false;     // as built: a Body's Rigidbody::IsDebris
    bool anchor = false;     // a hinge holds a dynamic body to it
    btVector3 preStepLinear{0, 0, 0};
    btVector3 preStepAngular{0, 0, 0};
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;

    btRigidBody* Rigid() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
    // The collider of a contact or query result; `index` is Bullet's compound child index.
    Collider* ColliderAt(int index) const {
        if (kind != ActorKind::Body)
            return colliders.empty() ? nullptr : colliders.front();
        if (shape && !shape->isCompound())  // a lone part is the whole shape
            return partColliders.empty() ? nullptr : partColliders.front();
        return index >= 0 && index < static_cast<int>(partColliders.size()) ? partColliders[index]
                                                                            : nullptr;
    }
    // Counts as a rigid body for the trigger rule.
    bool HasBody() const {
        return kind == ActorKind::Body || kind == ActorKind::Controller || body;
    }
    bool Dynamic() const { return kind == ActorKind::Body && !kinematic; }
    bool IsTrigger() const { return kind == ActorKind::Trigger; }
    // A kinematic body without colliders (a bone of a ragdoll that is still animated) touches
    // nothing and no ray finds it: unless it holds a dynamic body by a hinge, its Bullet pose
    // follows its Transform only when read.
    bool Idle() const {
        return kind == ActorKind::Body && kinematic && colliders.empty() && !anchor && !dirty &&
               object;
    }

    // An idle body sleeps, so Bullet skips it in every step: an awake kinematic body costs a
    // velocity from its last two poses each step, and an idle one only ever moves by teleports,
    // which leave that velocity at zero.
    void RestIfIdle() const {
        if (!Idle())
            return;
        btRigidBody& rb = *Rigid();
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(ISLAND_SLEEPING);
    }

    static Actor* Of(const btCollisionObject* object) {
        return object ? static_cast<Actor*>(object->getUserPointer()) : nullptr;
    }
};

struct ColliderRecord {
    Collider* collider = nullptr;
    Rigidbody* owner = nullptr;  // nearest registered body up the hierarchy (solid or trigger)
    Actor* actor = nullptr;      // where the collider lives in Bullet; null until placed
    std::unique_ptr<Actor> own;  // Static, Trigger and Controller actors belong to their record
    // Body parts: up to the body's Transform (relative pose). Others: to the root (world pose).
    TransformChain chain;
    int layer = 0;
    bool placed = false;
};

struct JointRecord {
    HingeJoint* joint = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    btJointFeedback feedback;
    Actor* a = nullptr;
    Actor* b = nullptr;  // null: joined to the world
    bool dirty = true;
};

}  // namespace engine::detail
