// BulletWorld: building Bullet objects and shapes for actors.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::detail {

namespace {

// Bullet takes a mass of zero to mean immovable, so a dynamic body must stay above it.
constexpr float kMinMass = 1e-4f;
// Below these speeds (units and radians per second) for two seconds a body falls asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Inertia of a body without colliders: a unit cube's.
constexpr float kUnitCubeInertia = 1.0f / 6.0f;

// Moves the shape out of `built` and leaves its offset, volume and mass centre readable. Null
// means the collider has no geometry, which callers must handle.
std::unique_ptr<btCollisionShape> Built(BuiltShape& built, const Collider& collider) {
    if (built.shape)
        return std::move(built.shape);
    Log::Warning("MeshCollider on " + CutForMessage(collider.Name()) +
                 " has no points and takes no part");
    return nullptr;
}

// A factor of 0 locks an axis. The Y and Z flags are the two bits above `freezeX`: from
// kFreezeRotationX (16) they are 32 and 64, so constraints of 32 give (1, 0, 1).
btVector3 Factor(int constraints, int freezeX) {
    return btVector3(constraints & freezeX ? 0.0f : 1.0f,
                     constraints & (freezeX << 1) ? 0.0f : 1.0f,
                     constraints & (freezeX << 2) ? 0.0f : 1.0f);
}

}  // namespace

void BulletWorld::Rebuild(Actor& actor) {
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    bool keepVelocity = actor.Dynamic() && actor.object;
    if (btRigidBody* body = actor.Rigid()) {
        linear = body->getLinearVelocity();
        angular = body->getAngularVelocity();
    }
    RemoveFromWorld(actor);
    if (actor.kind == ActorKind::Body) {
        BuildBody(actor, linear, angular, keepVelocity);
    } else {
        BuildSingle(actor);
    }
    RefreshLayers(actor);
    AddToWorld(actor);
    actor.dirty = false;
    actor.RestIfIdle();
    if (actor.kind == ActorKind::Body)
        RefreshRiders(actor);
}

// Which pairs a trigger forms depends on whether its body is dynamic.
void BulletWorld::RefreshRiders(const Actor& body) {
    for (auto& record : _records) {
        // Body parts have no actor of their own, and a rider outside the world is filtered when it
        // is added.
        Actor* rider = record->own.get();
        if (rider && rider->inWorld && rider->body == body.body)
            _world->refreshBroadphaseProxy(rider->object.get());
    }
}

void BulletWorld::BuildSingle(Actor& actor) {
    Collider& collider = *actor.colliders.front();
    const Transform& t = collider.GetTransform();
    actor.scale = t.LossyScale();
    BuiltShape built = BuildShape(collider.Shape(), actor.scale);
    actor.offset = built.offset;
    // The old object holds a raw pointer to the old shape, so it is freed first.
    actor.object.reset();
    actor.shape = Built(built, collider);
    // AddToWorld needs an object even when the collider has no geometry.
    if (!actor.shape)
        actor.shape = std::make_unique<btEmptyShape>();
    btTransform pose = ToBt(t.Position() + t.Rotation() * actor.offset, t.Rotation());
    if (actor.kind == ActorKind::Controller) {
        // Being a btRigidBody, a controller is found by Rigid(). Zero mass makes Bullet mark it
        // static; the flags set next replace that mark with kinematic.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, actor.shape.get());
        actor.object = std::make_unique<btRigidBody>(info);
        actor.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        actor.kinematic = true;
    } else {
        actor.object = std::make_unique<btCollisionObject>();
        actor.object->setCollisionShape(actor.shape.get());
        actor.object->setCollisionFlags(actor.kind == ActorKind::Trigger
                                            ? btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                                  btCollisionObject::CF_KINEMATIC_OBJECT
                                            : btCollisionObject::CF_STATIC_OBJECT);
    }
    // Static solids rest; everything that can carry a trigger contact stays awake so a pair
    // with a sleeping body is still checked.
    actor.object->forceActivationState(actor.kind == ActorKind::Static ? ISLAND_SLEEPING
                                                                       : DISABLE_DEACTIVATION);
    actor.object->setWorldTransform(pose);
    actor.object->setInterpolationWorldTransform(pose);
    collider._record->chain.Capture(t, nullptr);
}

void BulletWorld::BuildBody(Actor& actor, const btVector3& linear, const btVector3& angular,
                            bool keepVelocity) {
    Rigidbody& rb = *actor.body;
    const Transform& bt = rb.GetTransform();
    actor.scale = bt.LossyScale();
    std::vector<BodyPart> parts = BuildParts(actor, bt);
    std::unique_ptr<btCollisionShape> shape = Compound(actor, parts);
    const bool kinematic = rb.IsKinematic();
    const float mass = kinematic ? 0 : std::max(rb.Mass(), kMinMass);
    const btVector3 inertia =
        kinematic ? btVector3(0, 0, 0) : Inertia(*shape, !parts.empty(), mass);
    if (!actor.object) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        actor.object = std::make_unique<btRigidBody>(info);
    }
    // The old shape goes only once the body points at the new one.
    actor.object->setCollisionShape(shape.get());
    actor.shape = std::move(shape);
    btRigidBody& body = *actor.Rigid();
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    btTransform pose = ToBt(bt.Position() + bt.Rotation() * actor.offset, bt.Rotation());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    ConfigureBody(body, rb);
    SetStartVelocity(body, rb, kinematic, keepVelocity, linear, angular);
    actor.kinematic = kinematic;
    actor.debris = rb.IsDebris();
    actor.chain.Capture(bt, nullptr);
}

// Each solid collider's shape in the body's frame; the actor's offset becomes the centre of
// mass of their volumes (exactly the one part's, when there is one).
std::vector<BulletWorld::BodyPart> BulletWorld::BuildParts(Actor& actor, const Transform& bt) {
    const Vec3 position = bt.Position();
    const Quat toLocal = glm::inverse(bt.Rotation());
    std::vector<BodyPart> parts;
    Vec3 weighted{0}, center{0};
    float volume = 0;
    for (Collider* c : actor.colliders) {
        const Transform& ct = c->GetTransform();
        BuiltShape built = BuildShape(c->Shape(), ct.LossyScale());
        const bool own = &ct == &bt;
        Quat localRotation = own ? math::Identity() : toLocal * ct.Rotation();
        Vec3 localPosition = own ? Vec3(0) : toLocal * (ct.Position() - position);
        c->_record->chain.Capture(ct, &bt);
        auto shape = Built(built, *c);
        if (!shape)
            continue;
        center = localPosition + localRotation * built.massCenter;
        weighted += center * built.volume;
        volume += built.volume;
        parts.push_back(
            {std::move(shape), c, localRotation, localPosition + localRotation * built.offset});
    }
    actor.offset = parts.size() == 1 ? center : volume > 0 ? weighted / volume : Vec3(0);
    return parts;
}

namespace {

// A part that sits at the body's centre of mass, unturned, is the body's whole shape.
bool Whole(const std::vector<BulletWorld::BodyPart>& parts, const Vec3& offset) {
    return parts.size() == 1 && parts[0].rotation == math::Identity() && parts[0].origin == offset;
}

}  // namespace

// The parts as one compound about the centre of mass (empty without parts); the actor keeps
// the children. A single part at the centre of mass is used as it is: Bullet's compound pairs
// cost several times a plain pair.
std::unique_ptr<btCollisionShape> BulletWorld::Compound(Actor& actor,
                                                        std::vector<BodyPart>& parts) {
    actor.parts.clear();
    actor.partColliders.clear();
    if (parts.empty())
        return std::make_unique<btEmptyShape>();
    if (Whole(parts, actor.offset)) {
        actor.partColliders.push_back(parts[0].collider);
        return std::move(parts[0].shape);
    }
    auto compound = std::make_unique<btCompoundShape>();
    for (BodyPart& p : parts) {
        compound->addChildShape(btTransform(ToBt(p.rotation), ToBt(p.origin - actor.offset)),
                                p.shape.get());
        actor.parts.push_back(std::move(p.shape));
        actor.partColliders.push_back(p.collider);
    }
    return compound;
}

// A compound's inertia: that of the box around its parts, for a lone part too.
btVector3 BulletWorld::Inertia(btCollisionShape& shape, bool hasParts, float mass) {
    if (!hasParts)
        return btVector3(1, 1, 1) * (mass * kUnitCubeInertia);
    btVector3 inertia(0, 0, 0);
    if (shape.isCompound()) {
        shape.calculateLocalInertia(mass, inertia);
    } else {
        btCompoundShape around;
        around.addChildShape(btTransform::getIdentity(), &shape);
        around.calculateLocalInertia(mass, inertia);
    }
    return inertia;
}

void BulletWorld::ConfigureBody(btRigidBody& body, const Rigidbody& rb) {
    const bool kinematic = rb.IsKinematic();
    body.setDamping(0, 0);
    body.setFriction(rb.Friction());
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    body.setLinearFactor(Factor(rb.Constraints(), RigidbodyConstraints::kFreezePositionX));
    body.setAngularFactor(Factor(rb.Constraints(), RigidbodyConstraints::kFreezeRotationX));
    body.setFlags(rb.UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.updateInertiaTensor();
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
}

// A kinematic body starts still; a rebuilt dynamic one keeps its motion; a new one takes the
// velocities set before it existed.
void BulletWorld::SetStartVelocity(btRigidBody& body, Rigidbody& rb, bool kinematic,
                                   bool keepVelocity, const btVector3& linear,
                                   const btVector3& angular) {
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else if (keepVelocity) {
        body.setLinearVelocity(linear);
        body.setAngularVelocity(angular);
    } else {
        body.setLinearVelocity(ToBt(rb._velocity));
        body.setAngularVelocity(ToBt(rb._angularVelocity));
    }
    // Start values serve one build only; otherwise a later switch from kinematic to dynamic would
    // bring old ones back.
    rb._velocity = rb._angularVelocity = Vec3(0);
}

void BulletWorld::AddToWorld(Actor& actor) {
    // Set before adding, because the Filter finds the actor through this pointer and rejects pairs
    // without one.
    actor.object->setUserPointer(&actor);
    if (btRigidBody* body = actor.Rigid()) {
        _world->addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        // The flag from ConfigureBody only stops Bullet from assigning world gravity. A reused
        // body would keep the gravity of its earlier time in the world, so it is cleared here.
        if (actor.kind == ActorKind::Body && !actor.kinematic && !actor.body->UseGravity()) {
            body->setGravity(btVector3(0, 0, 0));
        }
    } else {
        _world->addCollisionObject(actor.object.get(), btBroadphaseProxy::AllFilter,
                                   btBroadphaseProxy::AllFilter);
    }
    actor.inWorld = true;
}

void BulletWorld::RemoveFromWorld(Actor& actor) {
    if (!actor.inWorld)
        return;
    if (btRigidBody* body = actor.Rigid()) {
        // Joints let go before the body leaves. _joints is null only while the BulletWorld is
        // being destroyed.
        if (_joints)
            _joints->Detach(actor);
        _world->removeRigidBody(body);
    } else {
        _world->removeCollisionObject(actor.object.get());
    }
    actor.inWorld = false;
}

void BulletWorld::RefreshLayers(Actor& actor) {
    LayerMask layers = 0;
    for (Collider* c : actor.colliders)
        layers |= Layers::Mask(c->GetGameObject().Layer());
    if (layers == actor.layers)
        return;
    actor.layers = layers;
    // During a rebuild the actor is out of the world and only the mask is stored; otherwise its
    // pairs are judged anew.
    if (actor.inWorld)
        _world->refreshBroadphaseProxy(actor.object.get());
}

}  // namespace engine::detail
