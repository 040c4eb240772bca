/*
 * Turns Bullet's contact manifolds into enter and exit calls on components. ReadManifolds merges
 * contact points into one touch per collider pair, and Update compares those touches with the
 * pairs held from before. It commits the new list first and then delivers exits, trigger enters
 * and collision enters, in that order, so handlers may safely change colliders. Forget drops the
 * pairs of one collider, and Clear drops them all without telling anyone. The sorted index _known
 * must mirror _pairs, so changes to the pair list go through Commit.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ContactDelivery.h"
#include "engine/physics/detail/Convert.h"

namespace engine::detail {

namespace {

// Shapes must overlap (not merely come within Bullet's contact distance) to start touching.
constexpr float kEnterDistance = 0;

// The generation fills the upper 32 bits, so a reused index with a new generation gives another
// key: generation 1 with index 5 becomes 0x100000005.
uint64_t Key(ObjectId id) {
    return (uint64_t{id.generation} << 32) | id.index;
}

// The mask must be a power of two minus one. The final shift brings high bits down into the few
// that the mask keeps.
size_t SlotOf(const PairKey& k, size_t mask) {
    const uint64_t h = (k.a * 0x9E3779B97F4A7C15ull) ^ (k.b + (k.b << 6) + (k.a >> 2));
    return static_cast<size_t>(h ^ (h >> 29)) & mask;
}

// A trigger pair needs a body on at least one side, a solid pair a dynamic one, so two kinematic
// bodies report no collision. When the layers do not collide, `trigger` is left as the caller set
// it.
bool Reports(const Collider& a, const Collider& b, const Actor& x, const Actor& y,
             const BulletWorld& world, bool& trigger) {
    if (!world.Matrix().Collide(a.GetGameObject().Layer(), b.GetGameObject().Layer())) {
        return false;
    }
    trigger = a.IsTrigger() || b.IsTrigger();
    return trigger ? x.HasBody() || y.HasBody() : x.Dynamic() || y.Dynamic();
}

// Velocity of the actor's material at a world point, with spin included: turning at (0, 0, 2), a
// point 1 along x from the centre moves at (0, 2, 0). Dynamic bodies use the velocities
// PrepareStep saved, since the solver has changed the current ones.
Vec3 VelocityAt(const Actor& actor, const Vec3& point) {
    const btRigidBody* body = actor.Rigid();
    if (!body)
        return Vec3(0);
    btVector3 linear = actor.Dynamic() ? actor.preStepLinear : body->getLinearVelocity();
    btVector3 angular = actor.Dynamic() ? actor.preStepAngular : body->getAngularVelocity();
    btVector3 r = ToBt(point) - body->getCenterOfMassPosition();
    return ToVec(linear + angular.cross(r));
}

}  // namespace

// The collision as `self`'s side sees it; `flip` when self is the pair's b.
template <class Touch>
Collision SideOf(const Touch& t, bool flip, const BulletWorld& world) {
    Collision c;
    c.thisCollider = flip ? t.b : t.a;
    c.collider = flip ? t.a : t.b;
    c.rigidbody = world.OwnerOf(*c.collider);
    const Actor& self = flip ? *t.actorB : *t.actorA;
    const Actor& other = flip ? *t.actorA : *t.actorB;
    float sign = flip ? -1.0f : 1.0f;
    // Copied by value, because the same touch is read again for the other side with the opposite
    // sign.
    for (ContactPoint p : t.contacts) {
        p.normal *= sign;
        c.contacts.push_back(p);
    }
    // There is at least one contact: Update gets here just for new solid touches whose minDistance
    // AddPoint has lowered, and it stores a point in the same call.
    Vec3 point = c.contacts.front().point;
    // Other minus self: falling at (0, -5, 0) onto still ground gives (0, 5, 0).
    c.relativeVelocity = VelocityAt(other, point) - VelocityAt(self, point);
    c.impulse = t.impulseOnA * sign;
    return c;
}

namespace {

template <class Touch>
void AddPoint(Touch& t, const btManifoldPoint& pt, bool flipped) {
    // A pair that is already known needs no more than its presence to stay, so its points are not
    // gathered.
    if (t.known >= 0)
        return;
    t.minDistance = std::min(t.minDistance, pt.getDistance());
    if (t.trigger)
        return;
    // Bullet's normal points from body1 to body0, and its impulse pushes body0 along it.
    float sign = flipped ? -1.0f : 1.0f;
    Vec3 normal = ToVec(pt.m_normalWorldOnB) * sign;
    Vec3 point = (ToVec(pt.getPositionWorldOnA()) + ToVec(pt.getPositionWorldOnB())) * 0.5f;
    t.contacts.push_back({point, normal, pt.getDistance()});
    t.impulseOnA += normal * pt.getAppliedImpulse();
}

}  // namespace

int ContactTracker::KnownIndex(const PairKey& key) const {
    auto it = std::lower_bound(_known.begin(), _known.end(), key,
                               [](const auto& entry, const PairKey& k) { return entry.first < k; });
    return it != _known.end() && it->first == key ? it->second : -1;
}

// Finds or creates the touch of a pair. The smaller key becomes `a`, so both orders of the same
// colliders meet in one entry; `flipped` describes this call's order. The reference holds until
// the next call, which may grow _touches.
ContactTracker::Touch& ContactTracker::TouchOf(Collider& x, Collider& y, Actor& ax, Actor& ay,
                                               bool& flipped, const BulletWorld& world) {
    flipped = Key(y.Id()) < Key(x.Id());
    const PairKey key =
        flipped ? PairKey{Key(y.Id()), Key(x.Id())} : PairKey{Key(x.Id()), Key(y.Id())};
    const size_t mask = _slots.size() - 1;
    size_t slot = SlotOf(key, mask);
    // Linear probing; it ends because ReadManifolds leaves at least half of the slots empty.
    for (; _slots[slot] >= 0; slot = (slot + 1) & mask) {
        Touch& t = _touches[_slots[slot]];
        if (t.key == key)
            return t;
    }
    _slots[slot] = static_cast<int>(_touchCount);
    if (_touchCount == _touches.size())
        _touches.emplace_back();
    // Entries are reused from one update to the next to keep their contact storage, so every field
    // has to be reset below.
    Touch& t = _touches[_touchCount++];
    t.key = key;
    t.a = flipped ? &y : &x;
    t.b = flipped ? &x : &y;
    t.actorA = flipped ? &ay : &ax;
    t.actorB = flipped ? &ax : &ay;
    t.trigger = false;
    t.reports = Reports(*t.a, *t.b, *t.actorA, *t.actorB, world, t.trigger);
    t.known = KnownIndex(key);
    t.minDistance = std::numeric_limits<float>::max();
    t.contacts.clear();
    t.impulseOnA = Vec3(0);
    return t;
}

void ContactTracker::ReadManifolds(btDispatcher& dispatcher, const BulletWorld& world) {
    _touchCount = 0;
    // Every touch has a point, and a manifold holds at most four: room for all of them with
    // the table at most half full.
    const size_t most = 4 * static_cast<size_t>(dispatcher.getNumManifolds());
    size_t size = 16;
    // The size stays a power of two for the mask. Five manifolds allow 20 touches, so it grows
    // from 16 through 32 to 64.
    while (size < 2 * most)
        size *= 2;
    _slots.assign(size, -1);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0)
            continue;
        Actor* x = Actor::Of(manifold->getBody0());
        Actor* y = Actor::Of(manifold->getBody1());
        if (!x || !y)
            continue;
        // The points of a manifold mostly share one pair of colliders: look it up once.
        Collider *lastX = nullptr, *lastY = nullptr;
        Touch* last = nullptr;
        bool flipped = false;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            Collider* cx = x->ColliderAt(pt.m_index0);
            Collider* cy = y->ColliderAt(pt.m_index1);
            if (!cx || !cy || cx == cy)
                continue;
            if (!last || cx != lastX || cy != lastY) {
                last = &TouchOf(*cx, *cy, *x, *y, flipped, world);
                lastX = cx;
                lastY = cy;
            }
            // A touch that does not report still keeps its slot, so the layer and body checks run
            // once per pair and update.
            if (last->reports)
                AddPoint(*last, pt, flipped);
        }
    }
}

void ContactTracker::Update(btDispatcher& dispatcher, const BulletWorld& world) {
    ReadManifolds(dispatcher, world);
    std::vector<Pair> triggerEnters;
    std::vector<std::pair<Pair, std::array<Collision, 2>>> collisionEnters;
    _next.clear();
    _stays.assign(_pairs.size(), 0);
    for (size_t i = 0; i < _touchCount; ++i) {
        const Touch& t = _touches[i];
        if (!t.reports)
            continue;
        // A known pair stays as long as Bullet holds a point for it, even across a small gap,
        // while a new one must touch or overlap. This keeps pairs from flickering at the surface.
        if (t.known < 0 && t.minDistance > kEnterDistance)
            continue;
        Pair pair{t.key, t.a->Id(), t.b->Id(), t.trigger, nullptr};
        if (t.known >= 0) {
            pair.heard = _pairs[t.known].heard;
            _stays[t.known] = 1;
        } else if (t.trigger) {
            // Shared by all copies of the pair: the enter delivery fills the lists through the
            // local copy, and a later exit reads them through the committed one.
            pair.heard = std::make_shared<Heard>();
            triggerEnters.push_back(pair);
        } else {
            // Read now: handlers may disable or remove colliders before it is delivered.
            collisionEnters.push_back({pair, {SideOf(t, false, world), SideOf(t, true, world)}});
        }
        _next.push_back(std::move(pair));
    }
    std::vector<Pair> exited;
    // Solid pairs have no exit call; they just drop out of the list. _stays runs parallel to
    // _pairs, so this must finish before Commit swaps them.
    for (size_t i = 0; i < _pairs.size(); ++i) {
        if (_pairs[i].trigger && !_stays[i])
            exited.push_back(_pairs[i]);
    }
    // Commit before delivering: handlers that disable colliders make them forget their pairs.
    Commit(_next);
    for (const Pair& p : exited)
        Exit(p);
    for (const Pair& p : triggerEnters) {
        DeliverTriggerEnter(p.a, p.b, p.heard->a);
        DeliverTriggerEnter(p.b, p.a, p.heard->b);
    }
    for (const auto& [p, sides] : collisionEnters) {
        DeliverCollision(p.a, p.b, sides[0]);
        DeliverCollision(p.b, p.a, sides[1]);
    }
}

void ContactTracker::Forget(const Collider& collider, bool deliver) {
    ObjectId id = collider.Id();
    std::vector<Pair> gone, kept;
    for (const Pair& p : _pairs)
        (p.a == id || p.b == id ? gone : kept).push_back(p);
    if (gone.empty())
        return;
    // Committed before any exit is delivered, so a handler that makes the same collider forget
    // again finds no pairs and no exit is sent twice.
    Commit(kept);
    if (!deliver)
        return;
    for (const Pair& p : gone) {
        if (p.trigger)
            Exit(p);
    }
}

// For trigger pairs only, since solid pairs carry no `heard` lists; both callers check this first.
void ContactTracker::Exit(const Pair& pair) {
    DeliverTriggerExit(pair.a, pair.b, pair.heard->a);
    DeliverTriggerExit(pair.b, pair.a, pair.heard->b);
}

void ContactTracker::Clear() {
    std::vector<Pair> none;
    Commit(none);
}

// Takes the pairs (leaving `pairs` with the old ones).
void ContactTracker::Commit(std::vector<Pair>& pairs) {
    _pairs.swap(pairs);
    _known.clear();
    for (size_t i = 0; i < _pairs.size(); ++i)
        _known.emplace_back(_pairs[i].key, static_cast<int>(i));
    // KnownIndex searches by bisection and needs this order.
    std::sort(_known.begin(), _known.end());
}

}  // namespace engine::detail
