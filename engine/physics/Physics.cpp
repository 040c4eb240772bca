/*
 * Answers ray, sweep and overlap queries against the Bullet world and forwards layer and gravity
 * settings to it. A query checks its input, takes the world from SyncedWorld() and lets a callback
 * gather hits: needsCollision filters whole actors, then Resolve turns the reported shape into one
 * collider and filters again. Rays use their own broadphase walk, which tests spheres and capsules
 * directly and leaves other shapes to Bullet. Ray and sweep results are held as Found and become
 * RaycastHit at the end.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/RoundRay.h"

namespace engine {

using detail::Actor;
using detail::ToBt;
using detail::ToVec;

namespace {

// Touching counts as overlapping, within this much (world units).
constexpr float kOverlapTolerance = 1e-4f;

// The queries call this after their input checks, so a rejected query returns without paying for a
// sync.
detail::BulletWorld& SyncedWorld() {
    detail::BulletWorld& world = PhysicsWorld::Current().Internal();
    world.Sync();
    return world;
}

// Bullet keeps the collision object in the proxy's m_clientObject, which is what makes the cast
// valid.
const Actor* ActorOfProxy(const btBroadphaseProxy* proxy) {
    return Actor::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Coarse filter on the whole actor: one shared layer bit is enough to let it through, and Resolve
// then judges the single collider that was hit. A null actor does not pass.
bool Passes(const Actor* actor, LayerMask mask, QueryTriggers triggers) {
    return actor && (actor->layers & mask) &&
           !(triggers == QueryTriggers::Ignore && actor->IsTrigger());
}

// The collider behind a query result, if its own layer and kind pass.
Collider* Resolve(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                  LayerMask mask, QueryTriggers triggers) {
    const Actor* actor = Actor::Of(object);
    // The index of the part within a compound travels in m_triangleIndex; -1 means the hit came
    // without shape info.
    Collider* collider = actor ? actor->ColliderAt(info ? info->m_triangleIndex : -1) : nullptr;
    if (!collider || !(Layers::Mask(collider->GetGameObject().Layer()) & mask))
        return nullptr;
    if (triggers == QueryTriggers::Ignore && collider->IsTrigger())
        return nullptr;
    return collider;
}

// A hit before conversion. The fraction is the share of the ray or sweep covered at the hit.
// Sweeps fill in the point; for rays RayHit works it out from the fraction, so the point here is
// not to be read.
struct Found {
    float fraction = 1;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// Gathers ray hits in one of two ways. With _all set, each accepted hit is appended and
// m_closestHitFraction stays as it was, so colliders farther along are still reported. Otherwise
// an accepted hit replaces the stored one and shortens the ray for the tests that follow.
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(LayerMask mask, QueryTriggers triggers, bool all)
        : _mask(mask), _triggers(triggers), _all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Passes(ActorOfProxy(proxy), _mask, _triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* collider = Resolve(r.m_collisionObject, r.m_localShapeInfo, _mask, _triggers);
        // Returning the current fraction leaves the ray at its length, so a filtered collider does
        // not hide what lies behind it.
        if (!collider)
            return m_closestHitFraction;
        // A normal given in the object's own frame needs only the rotation part of its transform
        // to reach world space.
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        Found f{r.m_hitFraction, collider, normal.normalized(), {}};
        m_collisionObject = r.m_collisionObject;
        if (_all) {
            found.push_back(f);
            return m_closestHitFraction;
        }
        // The list never holds more than one entry in this mode, so Raycast can take front() as
        // the closest hit.
        found.assign(1, f);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    std::vector<Found> found;

private:
    LayerMask _mask;
    QueryTriggers _triggers;
    bool _all;
};

// Walks the broadphase along a ray like btCollisionWorld::rayTest, but tests spheres and capsules
// in closed form and, for the closest hit, skips objects whose boxes start beyond the best hit.
class RayWalk final : public btBroadphaseRayCallback {
public:
    RayWalk(const btVector3& from, const btVector3& to, RayCallback& result, bool closestOnly)
        : _from(from),
          _to(to),
          _direction((to - from).normalized()),
          _length((to - from).length()),
          _result(result),
          _closestOnly(closestOnly) {
        // Bullet's broadphase reads the inverse direction, its signs and the length from this base
        // class, so they must be set before the walk starts. An axis the ray does not move along
        // gets a huge finite value in place of a division by zero.
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                _direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / _direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        // The direction is a unit vector, so the limit along the ray is its length in world units.
        m_lambda_max = _length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at the very start cannot be beaten, so the remaining objects need no test.
        if (_result.m_closestHitFraction == 0)
            return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!_result.needsCollision(object->getBroadphaseHandle()))
            return true;
        // With a best hit at 0.4 of a 20-unit ray, a box entered after 10 units gives 0.5 and is
        // skipped. A box the ray misses gives 2, more than a fraction can be, and is skipped as
        // well.
        if (_closestOnly && EntryFraction(*proxy) > _result.m_closestHitFraction)
            return true;
        // Objects that are not entirely round go to Bullet's own test as a whole.
        if (!TestRound(*object)) {
            btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), _from),
                                            btTransform(btMatrix3x3::getIdentity(), _to), object,
                                            object->getCollisionShape(),
                                            object->getWorldTransform(), _result);
        }
        return true;
    }

private:
    btVector3 _from, _to, _direction;
    btScalar _length;
    RayCallback& _result;
    bool _closestOnly;

    // Where the ray enters the proxy's box, as a fraction of the ray; above 1 when it never does.
    btScalar EntryFraction(const btBroadphaseProxy& proxy) const {
        // Slab test in world units: enter is the latest entry and leave the earliest exit over the
        // three axes, both starting from the ray's own ends. On a 20-unit ray, entries at 3, 5 and
        // 0 with exits at 12, 9 and 20 give enter 5 and leave 9, so the result is 0.25.
        btScalar enter = 0, leave = _length;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar inverse = m_rayDirectionInverse[axis];
            btScalar t0 = (proxy.m_aabbMin[axis] - _from[axis]) * inverse;
            btScalar t1 = (proxy.m_aabbMax[axis] - _from[axis]) * inverse;
            // Along a negative direction the ray meets the box's maximum face first, so the two
            // are swapped into entry and exit.
            if (t0 > t1)
                std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        // The length test also keeps a ray of zero length from dividing by zero.
        return enter <= leave && _length > 0 ? enter / _length : 2;
    }

    // True when every part of the object is round, and so was tested here.
    bool TestRound(btCollisionObject& object) {
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (!shape.isCompound())
            return TestPart(object, shape, pose, nullptr);
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // All children are checked before one is tested. A mixed compound is handed to Bullet
        // whole, so a round child already reported here would appear twice in RaycastAll.
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const int type = compound.getChildShape(i)->getShapeType();
            if (type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
                return false;
        }
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            // The child index goes where Resolve looks for it, so the hit leads to the right
            // collider of the compound.
            btCollisionWorld::LocalShapeInfo info{-1, i};
            TestPart(object, *compound.getChildShape(i), pose * compound.getChildTransform(i),
                     &info);
        }
        return true;
    }

    // The result says whether the shape was handled here, not whether it was hit: false sends a
    // lone shape on to Bullet, while a hit is reported through _result. TestRound ignores the
    // result for compound children because it has already checked their types.
    bool TestPart(btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                  btCollisionWorld::LocalShapeInfo* info) {
        bool found = false;
        detail::RoundHit hit;
        if (!detail::RayRoundShape(shape, pose, _from, _direction, _length, found, hit))
            return false;
        const btScalar fraction = hit.distance / _length;
        // For the closest hit the limit shrinks with each accepted one, so only a strictly nearer
        // part gets through. When all hits are wanted it does not shrink, and parts behind one
        // another are each reported.
        if (found && fraction < _result.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult r(&object, info, hit.normal, fraction);
            // The part was tested with its world pose, so the normal is passed as already being in
            // world space.
            _result.addSingleResult(r, true);
        }
        return true;
    }
};

// Goes straight to the broadphase, since the dynamics world's own rayTest would use Bullet's walk
// and bypass RayWalk.
void CastRay(detail::BulletWorld& world, const btVector3& from, const btVector3& to,
             RayCallback& callback, bool closestOnly) {
    RayWalk walk(from, to, callback, closestOnly);
    world.Dynamics().getBroadphase()->rayTest(from, to, walk);
}

// Keeps the earliest accepted hit of a sphere sweep; found.collider stays null when there is none.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(LayerMask mask, QueryTriggers triggers) : _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Passes(ActorOfProxy(proxy), _mask, _triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* collider = Resolve(r.m_hitCollisionObject, r.m_localShapeInfo, _mask, _triggers);
        // A hit beyond the best one is dropped, while one at the same fraction replaces it.
        if (!collider || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal is in world space for convex sweeps, so it is stored
        // untransformed.
        found = Found{r.m_hitFraction, collider, normal.normalized(), r.m_hitPointLocal};
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    Found found;

private:
    LayerMask _mask;
    QueryTriggers _triggers;
};

// Collects the colliders that touch a probe object. Bullet reports contact points, and one
// collider can have several, so the list is searched before a collider is added.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, LayerMask mask, QueryTriggers triggers)
        : _probe(probe), _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Passes(ActorOfProxy(proxy), _mask, _triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // A positive distance is a gap: 0.00005 still counts as touching, 0.001 does not.
        if (cp.getDistance() > kOverlapTolerance)
            return 0;
        // The probe can be on either side of the pair, and both the other object and its child
        // index must be taken from the opposite side.
        bool probeFirst = w0->getCollisionObject() == &_probe;
        const btCollisionObject* other =
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        btCollisionWorld::LocalShapeInfo info{-1, probeFirst ? index1 : index0};
        Collider* collider = Resolve(other, &info, _mask, _triggers);
        if (collider && std::find(found.begin(), found.end(), collider) == found.end()) {
            found.push_back(collider);
        }
        return 0;
    }
    std::vector<Collider*> found;

private:
    const btCollisionObject& _probe;
    LayerMask _mask;
    QueryTriggers _triggers;
};

// A checked ray; length is the distance after the cap, which fractions are multiplied by.
struct Ray {
    btVector3 from, to;
    float length;
};

// Builds the segment to test and returns false when there is none: a direction that normalizes to
// zero, or a distance that is zero, negative or NaN, which the negated comparison catches. The
// length of the direction does not matter: (0, 0, 5) with distance 10 from the origin ends at (0,
// 0, 10). An infinite distance is cut to kMaxDistance.
bool MakeRay(const Vec3& origin, const Vec3& direction, float maxDistance, Ray& ray) {
    Vec3 unit = math::Normalized(direction);
    float length = std::min(maxDistance, Physics::kMaxDistance);
    if (math::Magnitude(unit) == 0 || !(length > 0))
        return false;
    ray = {ToBt(origin), ToBt(origin + unit * length), length};
    return true;
}

// The collider must not be null here; callers pass only hits that Resolve accepted.
RaycastHit ToHit(const Found& f, const Vec3& point, float distance, detail::BulletWorld& world) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = ToVec(f.normal);
    hit.distance = distance;
    hit.collider = f.collider;
    hit.rigidbody = world.OwnerOf(*f.collider);
    hit.isTrigger = f.collider->IsTrigger();
    return hit;
}

// A fraction of 0.25 on a 40-unit ray gives a point and a distance 10 units from the origin.
RaycastHit RayHit(const Found& f, const Ray& ray, detail::BulletWorld& world) {
    return ToHit(f, ToVec(ray.from.lerp(ray.to, f.fraction)), f.fraction * ray.length, world);
}

}  // namespace

// The hit argument is written only when the result is true.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      LayerMask mask, QueryTriggers triggers) {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray))
        return false;
    detail::BulletWorld& world = SyncedWorld();
    RayCallback callback(mask, triggers, false);
    CastRay(world, ray.from, ray.to, callback, true);
    if (callback.found.empty())
        return false;
    hit = RayHit(callback.found.front(), ray, world);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Ray ray;
    // A rejected ray gives the same empty list as a ray that meets nothing.
    if (!MakeRay(origin, direction, maxDistance, ray))
        return hits;
    detail::BulletWorld& world = SyncedWorld();
    RayCallback callback(mask, triggers, true);
    CastRay(world, ray.from, ray.to, callback, false);
    for (const Found& f : callback.found)
        hits.push_back(RayHit(f, ray, world));
    return hits;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                         RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray) || !(radius > 0))
        return false;
    detail::BulletWorld& world = SyncedWorld();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ray.from);
    btTransform to(btQuaternion::getIdentity(), ray.to);
    SweepCallback callback(mask, triggers);
    world.Dynamics().convexSweepTest(&sphere, from, to, callback);
    if (!callback.found.collider)
        return false;
    const Found& f = callback.found;
    // The point lies on the surface met, but the distance is how far the sphere's centre
    // travelled: a sphere of radius 1 sent straight at a wall 10 units away reports about 9.
    hit = ToHit(f, ToVec(f.point), f.fraction * ray.length, world);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    if (!(radius > 0))
        return {};
    detail::BulletWorld& world = SyncedWorld();
    btSphereShape sphere(radius);
    // The probe is not added to the world, as contactTest works without that, so there is nothing
    // to remove afterwards. It refers to the sphere, which must stay alive until the test is done.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(probe, mask, triggers);
    world.Dynamics().contactTest(&probe, callback);
    return callback.found;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().Internal().SetIgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // The matrix answers whether two layers collide, so the result is inverted.
    return !PhysicsWorld::Current().Internal().Matrix().Collide(layerA, layerB);
}

Vec3 Physics::Gravity() {
    return PhysicsWorld::Current().Internal().Gravity();
}

void Physics::SetGravity(const Vec3& gravity) {
    PhysicsWorld::Current().Internal().SetGravity(gravity);
}

}  // namespace engine
