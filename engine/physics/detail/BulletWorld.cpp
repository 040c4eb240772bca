#include "engine/physics/detail/BulletWorld.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"

namespace engine::detail {

namespace {
constexpr float kGravityY = -9.81f;
// Contacts and hinges settle in this many passes a step (Bullet's default is 10).
constexpr int kSolverIterations = 6;
}  // namespace

// Decides in the broadphase which pairs of Bullet objects Bullet looks at closely.
class BulletWorld::Filter final : public btOverlapFilterCallback {
public:
    // Only stores the reference, because the BulletWorld is still being constructed when it passes
    // itself in.
    explicit Filter(const BulletWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Actor* a = Actor::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        Actor* b = Actor::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && _world.MayInteract(*a, *b);
    }

private:
    const BulletWorld& _world;
};

// Bullet refreshes the boxes of every awake object each step. Only dynamic bodies move by
// themselves: everything else moves by its Transform or a kinematic move, and the sync updates
// its box right then.
class BulletWorld::OwnWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (object->isActive() && !object->isStaticOrKinematicObject())
                updateSingleAabb(object);
        }
    }
    // Bullet's predictive contacts serve its own continuous collision, which needs a motion
    // threshold per body; no body here has one (ContinuousSweep does that job), so the pass
    // would only predict every moving body's pose for nothing.
    void createPredictiveContacts(btScalar) override {}
};

BulletWorld::BulletWorld()
    : _config(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_config.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<Filter>(*this)),
      _world(std::make_unique<OwnWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                        _config.get())),
      _joints(std::make_unique<JointSet>(*_world)) {
    _resting.Install(*_dispatcher, *_config);
    _world->setGravity(btVector3(0, kGravityY, 0));
    _world->setForceUpdateAllAabbs(false);
    _world->getSolverInfo().m_numIterations = kSolverIterations;
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
}

// Joints go first because their constraints refer to bodies; with _joints null, RemoveFromWorld
// then skips the detaching.
BulletWorld::~BulletWorld() {
    // Bullet objects must leave the world before they are freed.
    _joints.reset();
    for (auto& record : _records) {
        if (record->own)
            RemoveFromWorld(*record->own);
    }
    for (auto& body : _bodies)
        RemoveFromWorld(*body);
}

void BulletWorld::AddCollider(Collider& collider) {
    if (collider._record)
        return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    collider._record = record.get();
    _records.push_back(std::move(record));
    _pending = true;
}

void BulletWorld::RemoveCollider(Collider& collider) {
    if (!collider._record)
        return;
    // Runs while the record and its Bullet object still exist; during unloading the exits are not
    // delivered.
    _contacts.Forget(collider, !_unloading);
    // The exits above ran handlers; look the record up again.
    ColliderRecord* record = collider._record;
    if (!record)
        return;
    // Must come before the erase below, which frees an actor owned by the record and would leave
    // Bullet pointing at it.
    Unplace(*record);
    collider._record = nullptr;
    std::erase_if(_records, [&](const auto& r) { return r.get() == record; });
}

// Drops the placement instead of patching the shape. The next BuildPending places the collider
// afresh, so a switch between solid and trigger takes the same path as a new size.
void BulletWorld::ColliderChanged(Collider& collider) {
    if (collider._record)
        Unplace(*collider._record);
}

void BulletWorld::AddBody(Rigidbody& body) {
    if (body._actor)
        return;
    auto actor = std::make_unique<Actor>();
    actor->kind = ActorKind::Body;
    actor->body = &body;
    body._actor = actor.get();
    _bodies.push_back(std::move(actor));
    // A new body may take over colliders already placed on their own or under a body higher up,
    // hence the owner check at the next build.
    _ownersStale = _pending = true;
}

void BulletWorld::RemoveBody(Rigidbody& body) {
    Actor* actor = body._actor;
    if (!actor)
        return;
    RemoveFromWorld(*actor);
    // Its parts and the triggers riding on it find their new place at the next build.
    for (auto& record : _records) {
        // Parts share this actor and riding triggers keep a pointer to the body, so both must let
        // go before the actor is freed below.
        if (record->owner == &body || record->actor == actor) {
            Unplace(*record);
            record->owner = nullptr;
        }
    }
    body._actor = nullptr;
    body._velocity = body._angularVelocity = Vec3(0);
    std::erase_if(_bodies, [&](const auto& b) { return b.get() == actor; });
    _ownersStale = _pending = true;
}

void BulletWorld::BodyChanged(Rigidbody& body) {
    if (!body._actor)
        return;
    body._actor->dirty = true;
    _pending = true;
}

void BulletWorld::AddJoint(HingeJoint& joint) {
    if (!joint._record)
        joint._record = &_joints->Add(joint);
}

void BulletWorld::RemoveJoint(HingeJoint& joint) {
    if (!joint._record)
        return;
    _joints->Remove(*joint._record);
    joint._record = nullptr;
}

void BulletWorld::JointChanged(HingeJoint& joint) {
    if (joint._record)
        _joints->Invalidate(*joint._record);
}

void BulletWorld::SetUnloading(bool unloading) {
    _unloading = unloading;
    if (unloading)
        _contacts.Clear();
}

Actor* BulletWorld::ActorOf(const Rigidbody& body) {
    return body._actor;
}

btRigidBody* BulletWorld::ReadyBody(Rigidbody& body) {
    if (!body._actor)
        return nullptr;
    if (body._actor->dirty || !body._actor->object)
        BuildPending();
    FreshenIdle(*body._actor);
    return body._actor->dirty ? nullptr : body._actor->Rigid();
}

Vec3 BulletWorld::ObjectPosition(const Actor& body) {
    // Undoes the shift by `offset` made at the build: with offset (0, 1, 0), no rotation and a
    // Bullet origin at y = 5, the object is at y = 4. The Bullet object must already exist.
    const btTransform& t = body.object->getWorldTransform();
    return ToVec(t.getOrigin()) - ToQuat(t.getRotation()) * body.offset;
}

Quat BulletWorld::ObjectRotation(const Actor& body) {
    return ToQuat(body.object->getWorldTransform().getRotation());
}

// Searches from the collider's own object upwards and counts only registered bodies. A
// CharacterController gets no owner, even below a Rigidbody.
Rigidbody* BulletWorld::FindOwner(const Collider& collider) const {
    if (dynamic_cast<const CharacterController*>(&collider))
        return nullptr;
    for (GameObject* go = &collider.GetGameObject(); go; go = go->Parent()) {
        for (auto* body : go->GetComponents<Rigidbody>()) {
            if (body->_actor)
                return body;
        }
    }
    return nullptr;
}

Rigidbody* BulletWorld::OwnerOf(const Collider& collider) const {
    const ColliderRecord* record = collider._record;
    // After AddBody the stored owner can be out of date until the next BuildPending.
    return record && record->placed ? record->owner : FindOwner(collider);
}

void BulletWorld::Place(ColliderRecord& record) {
    Collider& collider = *record.collider;
    Rigidbody* owner = FindOwner(collider);
    record.owner = owner;
    record.layer = collider.GetGameObject().Layer();
    record.placed = true;
    // A solid collider under a body gets no actor of its own: it joins the body's list, and the
    // compound is rebuilt with it.
    if (owner && !collider.IsTrigger()) {
        Actor& body = *owner->_actor;
        body.colliders.push_back(&collider);
        body.dirty = true;
        record.actor = &body;
        record.chain.Capture(collider.GetTransform(), &owner->GetTransform());
        return;
    }
    auto actor = std::make_unique<Actor>();
    bool controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    actor->kind = controller             ? ActorKind::Controller
                  : collider.IsTrigger() ? ActorKind::Trigger
                                         : ActorKind::Static;
    // The link makes the trigger count as having a body and lets MayInteract keep it apart from
    // its carrier.
    actor->body = collider.IsTrigger() ? owner : nullptr;
    actor->colliders = {&collider};
    record.actor = actor.get();
    record.own = std::move(actor);
    record.chain.Capture(collider.GetTransform(), nullptr);
}

// Undoes Place but keeps the record, so BuildPending places it again. An owned actor leaves Bullet
// and is freed at once; a body part is only struck from the collider list, and the compound
// follows at the body's rebuild.
void BulletWorld::Unplace(ColliderRecord& record) {
    if (record.own) {
        RemoveFromWorld(*record.own);
        record.own.reset();
    } else if (record.actor) {
        std::erase(record.actor->colliders, record.collider);
        record.actor->dirty = true;
    }
    record.actor = nullptr;
    record.placed = false;
    _pending = true;
}

void BulletWorld::BuildPending() {
    if (_pending) {
        _pending = false;
        if (_ownersStale) {
            _ownersStale = false;
            for (auto& record : _records) {
                if (record->placed && FindOwner(*record->collider) != record->owner) {
                    Unplace(*record);
                }
            }
        }
        for (auto& record : _records) {
            if (!record->placed)
                Place(*record);
        }
        for (auto& body : _bodies) {
            if (body->dirty)
                Rebuild(*body);
        }
        for (auto& record : _records) {
            if (record->own && record->own->dirty)
                Rebuild(*record->own);
        }
        _pending = false;
    }
    // Hinges are built from the poses of both bodies.
    if (_joints->HasPending())
        FreshenAllIdle();
    _joints->BuildPending();
}

namespace {

// A trigger that only moves where its Transform (or a kinematic body) takes it.
bool CarriedTrigger(const Actor& actor) {
    if (!actor.IsTrigger())
        return false;
    const Actor* body = actor.body ? BulletWorld::ActorOf(*actor.body) : nullptr;
    // Dynamic() tells the mode last built into Bullet, not the component's current setting.
    return !body || !body->Dynamic();
}

// Pairs the contact rule would report but no one needs: a carried trigger over static ground
// and walls, and two carried triggers that both move (walkers passing each other). Trigger
// volumes stand still, so a moving trigger still meets every one of them; a thrown trigger (on a
// dynamic body) meets the walkers it flies into.
bool Unneeded(const Actor& a, const Actor& b) {
    if (CarriedTrigger(a) && !b.HasBody() && !b.IsTrigger())
        return true;
    return CarriedTrigger(a) && CarriedTrigger(b) && a.HasBody() && b.HasBody();
}

// Debris flies among debris and through triggers: the fragments of a fracture only need the
// ground and the solid bodies they fall on.
bool DebrisApart(const Actor& a, const Actor& b) {
    if (!a.debris && !b.debris)
        return false;
    return (a.debris && b.debris) || a.IsTrigger() || b.IsTrigger();
}

}  // namespace

bool BulletWorld::MayInteract(const Actor& a, const Actor& b) const {
    if (&a == &b || (a.body && a.body == b.body))
        return false;
    if (!a.HasBody() && !b.HasBody())
        return false;
    if (!a.IsTrigger() && !b.IsTrigger() && !a.Dynamic() && !b.Dynamic())
        return false;
    if (Unneeded(a, b) || Unneeded(b, a))
        return false;
    if (DebrisApart(a, b))
        return false;
    return _matrix.AnyCollide(a.layers, b.layers);
}

void BulletWorld::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    _matrix.SetIgnore(a, b, ignore);
    // Pairs already found were let through by the old matrix.
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    // Refreshing renews the proxy, so its pairs go through the Filter again.
    for (int i = 0; i < objects.size(); ++i)
        _world->refreshBroadphaseProxy(objects[i]);
}

Vec3 BulletWorld::Gravity() const {
    return ToVec(_world->getGravity());
}

void BulletWorld::SetGravity(const Vec3& gravity) {
    _world->setGravity(ToBt(gravity));
    // Bullet skips sleeping bodies; they would wake up under the old gravity.
    for (auto& body : _bodies) {
        // Bodies with gravity switched off are passed over and keep the zero gravity AddToWorld
        // gave them.
        if (body->Rigid() && body->Dynamic() && body->body->UseGravity()) {
            body->Rigid()->setGravity(ToBt(gravity));
        }
    }
}

void BulletWorld::Step(float dt) {
    Sync();
    PrepareStep(dt);
    _sweep.Begin(_bodies);
    _world->stepSimulation(dt, 0, dt);
    _sweep.Clamp(*_world, *this);
    WriteBack();
    SettleDebris();
    std::vector<JointBreak> breaks = _joints->TakeBreaks();
    if (_unloading)
        return;
    for (const JointBreak& b : breaks) {
        if (auto* joint = static_cast<HingeJoint*>(ObjectRegistry::Find(b.joint))) {
            joint->OnJointBreak.Raise(b.force);
            engine::Destroy(*joint);
        }
    }
    _contacts.Update(*_dispatcher, *this);
}

}  // namespace engine::detail
