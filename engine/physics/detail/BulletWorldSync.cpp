// BulletWorld: keeping Bullet and the Transforms in step, before and after each step.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/Convert.h"

namespace engine::detail {

namespace {

// Counts the ancestors: a root gives 0, a grandchild 2. WriteBack sorts by this number.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// Seconds below the sleeping speeds after which debris sleeps.
constexpr float kDebrisRest = 0.3f;

// The offset comes from shapes built at the Transform's scale, so it is rotated here but not
// scaled again. With offset (0, 1, 0) and a quarter turn about z, the Bullet centre sits at (-1,
// 0, 0) from the Transform's position.
btTransform PoseOf(const Transform& t, const Vec3& offset) {
    Quat rotation = t.Rotation();
    return ToBt(t.Position() + rotation * offset, rotation);
}

}  // namespace

// The order matters: the scan marks actors dirty, BuildPending rebuilds them, and ApplyMoves,
// which skips dirty bodies, then finds them ready to take their moves.
void BulletWorld::Sync() {
    ScanTransforms();
    BuildPending();
    ApplyMoves();
}

void BulletWorld::ScanTransforms() {
    // No transform of a chain moved, nothing changed parent or layer since the last scan:
    // every chain still matches. (A shot moving itself before its ray moves nothing followed.)
    const Scanned now{Transform::FollowedChangeCount(), GameObject::HierarchyVersion(),
                      GameObject::LayerVersion()};
    if (now == _scanned)
        return;
    // Worked out before _scanned is overwritten, as the old counter is lost after that.
    const bool layersChanged = now.layers != _scanned.layers;
    _scanned = now;
    for (auto& up : _records) {
        ColliderRecord& record = *up;
        if (!record.placed)
            continue;
        Collider& collider = *record.collider;
        if (layersChanged) {
            int layer = collider.GetGameObject().Layer();
            if (layer != record.layer) {
                record.layer = layer;
                RefreshLayers(*record.actor);
            }
        }
        // The stop must match the one given to Capture when the shape was built. A body's part is
        // compared up to the body's Transform, so moving the whole body does not force its shape
        // to be rebuilt.
        const Transform* stop = record.own ? nullptr : &record.owner->GetTransform();
        switch (record.chain.Compare(collider.GetTransform(), stop)) {
            case TransformChain::Change::None:
                break;
            case TransformChain::Change::Restructured:
                // Another parent: the collider may belong to another body now.
                Unplace(record);
                break;
            case TransformChain::Change::Moved:
                if (record.own) {
                    FollowTransform(record);
                } else {
                    // A part that moved within its body changes the compound and the centre of
                    // mass, so the whole body is rebuilt instead of being given a new pose.
                    record.actor->dirty = true;
                    _pending = true;
                }
                break;
        }
    }
    for (auto& body : _bodies) {
        // Idle bodies are left out of this pass; FreshenIdle catches them up when their pose is
        // needed.
        if (body->dirty || !body->object || body->Idle())
            continue;
        const Transform& t = body->body->GetTransform();
        if (body->chain.Compare(t, nullptr) != TransformChain::Change::None) {
            TeleportBody(*body);
        }
    }
}

void BulletWorld::FollowTransform(ColliderRecord& record) {
    Actor& actor = *record.own;
    if (actor.dirty || !actor.object)
        return;
    const Transform& t = record.collider->GetTransform();
    // Scale is baked into the shape, so a new scale needs a rebuild. The chain is not captured
    // here because BuildSingle does that.
    if (t.LossyScale() != actor.scale) {
        actor.dirty = true;
        _pending = true;
        return;
    }
    btTransform pose = PoseOf(t, actor.offset);
    actor.object->setWorldTransform(pose);
    // A controller's move is motion, so Bullet gives it the velocity that pushes bodies;
    // anything else moved by hand is a teleport.
    if (actor.kind != ActorKind::Controller)
        actor.object->setInterpolationWorldTransform(pose);
    // Queries may follow Sync without a step in between, so the broadphase box has to match the
    // new pose now.
    if (actor.inWorld)
        _world->updateSingleAabb(actor.object.get());
    record.chain.Capture(t, nullptr);
}

// Puts the body where its Transform is. Setting the interpolation pose as well keeps Bullet from
// reading the jump of a kinematic body as velocity. As in FollowTransform, a changed scale leads
// to a rebuild instead.
void BulletWorld::TeleportBody(Actor& body) {
    const Transform& t = body.body->GetTransform();
    if (t.LossyScale() != body.scale) {
        body.dirty = true;
        _pending = true;
        return;
    }
    btRigidBody& rb = *body.Rigid();
    btTransform pose = PoseOf(t, body.offset);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    if (body.Idle()) {
        body.RestIfIdle();
    } else {
        rb.activate(true);
    }
    if (body.inWorld)
        _world->updateSingleAabb(&rb);
    body.chain.Capture(t, nullptr);
}

// Does for one idle body what ScanTransforms skipped. ApplyMoves needs it because a move that sets
// just the position takes its rotation from the Bullet object, which may lag behind the Transform.
void BulletWorld::FreshenIdle(Actor& body) {
    if (body.Idle() &&
        body.chain.Compare(body.body->GetTransform(), nullptr) != TransformChain::Change::None) {
        TeleportBody(body);
    }
}

void BulletWorld::FreshenAllIdle() {
    for (auto& body : _bodies)
        FreshenIdle(*body);
}

// The requested moves stay set here: WriteBack uses them to decide which Transforms to write and
// then clears them. A second Sync before that simply sets the same pose again.
void BulletWorld::ApplyMoves() {
    for (auto& body : _bodies) {
        if (body->dirty || !body->object || (!body->movePosition && !body->moveRotation))
            continue;
        FreshenIdle(*body);
        btRigidBody& rb = *body->Rigid();
        Vec3 position = body->movePosition.value_or(ObjectPosition(*body));
        Quat rotation = body->moveRotation.value_or(ObjectRotation(*body));
        btTransform pose = ToBt(position + rotation * body->offset, rotation);
        rb.setWorldTransform(pose);
        // Kinematic: Bullet turns the move into velocity. Dynamic: a teleport.
        if (!body->kinematic)
            rb.setInterpolationWorldTransform(pose);
        rb.activate(true);
        if (body->inWorld)
            _world->updateSingleAabb(&rb);
    }
}

void BulletWorld::PrepareStep(float dt) {
    for (auto& body : _bodies) {
        btRigidBody* rb = body->Rigid();
        if (!rb || body->dirty || !body->Dynamic() || !rb->isActive())
            continue;
        // Drag is applied here because ConfigureBody turns Bullet's own damping off. Drag 2 at dt
        // 0.02 keeps 0.96 of the speed; drag 60 would give -0.2, so the clamp stops the body
        // instead of reversing it.
        float keep = std::max(0.0f, 1 - body->body->Drag() * dt);
        float keepAngular = std::max(0.0f, 1 - body->body->AngularDrag() * dt);
        rb->setLinearVelocity(rb->getLinearVelocity() * keep);
        rb->setAngularVelocity(rb->getAngularVelocity() * keepAngular);
        // Kept for ContactTracker, which reports impact speeds after the solver has already
        // changed the body's velocities.
        body->preStepLinear = rb->getLinearVelocity();
        body->preStepAngular = rb->getAngularVelocity();
    }
}

// Debris at rest sleeps long before Bullet's two seconds: it only lies there until it fades.
void BulletWorld::SettleDebris() {
    for (auto& body : _bodies) {
        btRigidBody* rb = body->Rigid();
        // Bullet adds up the deactivation time while a body stays below its sleeping thresholds,
        // so 0.3 means that long at rest without a break.
        if (!rb || body->dirty || !body->debris || !body->Dynamic() ||
            rb->getActivationState() != ACTIVE_TAG || rb->getDeactivationTime() < kDebrisRest) {
            continue;
        }
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->setActivationState(ISLAND_SLEEPING);
    }
}

void BulletWorld::WriteBack() {
    std::vector<Write>& writes = _writes;
    writes.clear();
    for (auto& body : _bodies) {
        if (body->dirty || !body->object)
            continue;
        // A kinematic body is written when a move was requested, a dynamic one also whenever it is
        // awake; sleeping bodies without a move cost nothing here.
        bool moved = body->movePosition || body->moveRotation;
        bool simulated = !body->kinematic && body->Rigid()->isActive();
        if (moved || simulated)
            writes.push_back({Depth(body->body->GetTransform()), body.get()});
    }
    // Parents first: writing a parent moves its children's Transforms along.
    const auto shallower = [](const Write& a, const Write& b) { return a.depth < b.depth; };
    // The list often needs no sorting, and the stable sort keeps registration order among bodies
    // of equal depth.
    if (!std::is_sorted(writes.begin(), writes.end(), shallower))
        std::stable_sort(writes.begin(), writes.end(), shallower);
    for (const Write& w : writes) {
        w.body->movePosition.reset();
        w.body->moveRotation.reset();
        w.body->body->GetTransform().SetPositionAndRotation(ObjectPosition(*w.body),
                                                            ObjectRotation(*w.body));
    }
    // Records the poses just written as already seen. Otherwise the next ScanTransforms would take
    // the step's own results for outside moves and teleport the bodies.
    for (const Write& w : writes)
        w.body->chain.Capture(w.body->body->GetTransform(), nullptr);
}

}  // namespace engine::detail
