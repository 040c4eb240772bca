#include "engine/physics/detail/ContactTracker.h"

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

uint64_t Key(ObjectId id) {
    return (uint64_t{id.generation} << 32) | id.index;
}

// One pair of colliders with contact points in this step, seen from `a` (the lower id).
struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Actor* actorA = nullptr;
    Actor* actorB = nullptr;
    bool reports = false;
    bool trigger = false;
    bool known = false;  // touching since an earlier step: no enter, so no points needed
    float minDistance = std::numeric_limits<float>::max();
    std::vector<ContactPoint> contacts;  // normals point from b to a
    Vec3 impulseOnA{0};
};

bool Reports(const Collider& a, const Collider& b, const Actor& x, const Actor& y,
             const BulletWorld& world, bool& trigger) {
    if (!world.Matrix().Collide(a.GetGameObject().Layer(), b.GetGameObject().Layer())) {
        return false;
    }
    trigger = a.IsTrigger() || b.IsTrigger();
    return trigger ? x.HasBody() || y.HasBody() : x.Dynamic() || y.Dynamic();
}

Vec3 VelocityAt(const Actor& actor, const Vec3& point) {
    const btRigidBody* body = actor.Rigid();
    if (!body)
        return Vec3(0);
    btVector3 linear = actor.Dynamic() ? actor.preStepLinear : body->getLinearVelocity();
    btVector3 angular = actor.Dynamic() ? actor.preStepAngular : body->getAngularVelocity();
    btVector3 r = ToBt(point) - body->getCenterOfMassPosition();
    return ToVec(linear + angular.cross(r));
}

// The collision as `self`'s side sees it; `flip` when self is the pair's b.
Collision SideOf(const Touch& t, bool flip, const BulletWorld& world) {
    Collision c;
    c.thisCollider = flip ? t.b : t.a;
    c.collider = flip ? t.a : t.b;
    c.rigidbody = world.OwnerOf(*c.collider);
    const Actor& self = flip ? *t.actorB : *t.actorA;
    const Actor& other = flip ? *t.actorA : *t.actorB;
    float sign = flip ? -1.0f : 1.0f;
    for (ContactPoint p : t.contacts) {
        p.normal *= sign;
        c.contacts.push_back(p);
    }
    Vec3 point = c.contacts.front().point;
    c.relativeVelocity = VelocityAt(other, point) - VelocityAt(self, point);
    c.impulse = t.impulseOnA * sign;
    return c;
}

using PairIndex = std::unordered_map<PairKey, size_t, PairKeyHash>;

class TouchList {
public:
    explicit TouchList(const PairIndex& known) : _known(known) {}
    Touch& Find(Collider& x, Collider& y, Actor& ax, Actor& ay, bool& flipped,
                const BulletWorld& world) {
        flipped = Key(y.Id()) < Key(x.Id());
        PairKey key =
            flipped ? PairKey{Key(y.Id()), Key(x.Id())} : PairKey{Key(x.Id()), Key(y.Id())};
        auto [it, added] = _index.try_emplace(key, touches.size());
        if (added) {
            Touch t;
            t.a = flipped ? &y : &x;
            t.b = flipped ? &x : &y;
            t.actorA = flipped ? &ay : &ax;
            t.actorB = flipped ? &ax : &ay;
            t.reports = Reports(*t.a, *t.b, *t.actorA, *t.actorB, world, t.trigger);
            t.known = _known.contains(key);
            touches.push_back(std::move(t));
            keys.push_back(key);
        }
        return touches[it->second];
    }
    std::vector<Touch> touches;
    std::vector<PairKey> keys;

private:
    const PairIndex& _known;
    PairIndex _index;
};

void AddPoint(Touch& t, const btManifoldPoint& pt, bool flipped) {
    if (t.known)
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

TouchList ReadManifolds(btDispatcher& dispatcher, const BulletWorld& world,
                        const PairIndex& known) {
    TouchList list(known);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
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
                last = &list.Find(*cx, *cy, *x, *y, flipped, world);
                lastX = cx;
                lastY = cy;
            }
            if (last->reports)
                AddPoint(*last, pt, flipped);
        }
    }
    return list;
}

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher, const BulletWorld& world) {
    TouchList list = ReadManifolds(dispatcher, world, _index);
    std::vector<Pair> next, triggerEnters;
    std::vector<std::pair<Pair, std::array<Collision, 2>>> collisionEnters;
    for (size_t i = 0; i < list.touches.size(); ++i) {
        const Touch& t = list.touches[i];
        if (!t.reports)
            continue;
        auto was = _index.find(list.keys[i]);
        if (was == _index.end() && t.minDistance > kEnterDistance)
            continue;
        Pair pair{list.keys[i], t.a->Id(), t.b->Id(), t.trigger, nullptr};
        if (was != _index.end()) {
            pair.heard = _pairs[was->second].heard;
        } else if (t.trigger) {
            pair.heard = std::make_shared<Heard>();
            triggerEnters.push_back(pair);
        } else {
            // Read now: handlers may disable or remove colliders before it is delivered.
            collisionEnters.push_back({pair, {SideOf(t, false, world), SideOf(t, true, world)}});
        }
        next.push_back(std::move(pair));
    }
    std::unordered_map<PairKey, size_t, PairKeyHash> nextIndex;
    for (size_t i = 0; i < next.size(); ++i)
        nextIndex.emplace(next[i].key, i);
    std::vector<Pair> exited;
    for (const Pair& p : _pairs) {
        if (p.trigger && !nextIndex.contains(p.key))
            exited.push_back(p);
    }
    // Commit before delivering: handlers that disable colliders make them forget their pairs.
    Commit(std::move(next));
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
    Commit(std::move(kept));
    if (!deliver)
        return;
    for (const Pair& p : gone) {
        if (p.trigger)
            Exit(p);
    }
}

void ContactTracker::Exit(const Pair& pair) {
    DeliverTriggerExit(pair.a, pair.b, pair.heard->a);
    DeliverTriggerExit(pair.b, pair.a, pair.heard->b);
}

void ContactTracker::Clear() {
    Commit({});
}

void ContactTracker::Commit(std::vector<Pair> pairs) {
    _pairs = std::move(pairs);
    _index.clear();
    for (size_t i = 0; i < _pairs.size(); ++i)
        _index.emplace(_pairs[i].key, i);
}

}  // namespace engine::detail
