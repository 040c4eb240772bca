#include "engine/physics/detail/ContinuousSweep.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine::detail {

namespace {

// Sphere radius as a fraction of the thinnest half-extent: the body stops just inside the
// surface it met, close enough for the next contact test to find the touch.
constexpr float kCoreFraction = 0.8f;
constexpr float kMinCore = 0.01f;
// Motion shorter than the core needs no sweep; hits this deep in the direction of travel count.
constexpr float kAllowedPenetration = 0.04f;

float CoreRadius(const btCollisionShape& shape) {
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    return std::max(std::min({half.x(), half.y(), half.z()}), kMinCore);
}

// The first solid along the sweep that the body may touch: not itself, no trigger, not a body
// the layers or a joint keep apart from it, and not one it is moving away from.
class FirstSolid final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    FirstSolid(const btCollisionObject& me, const BulletWorld& world, const btVector3& from,
               const btVector3& to)
        : ClosestConvexResultCallback(from, to), _me(me), _world(world) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &_me || !other->hasContactResponse() || !_me.checkCollideWith(other))
            return false;
        const Actor* a = Actor::Of(&_me);
        const Actor* b = Actor::Of(other);
        return a && b && _world.MayInteract(*a, *b);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -kAllowedPenetration)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject& _me;
    const BulletWorld& _world;
};

}  // namespace

void ContinuousSweep::Begin(const std::vector<std::unique_ptr<Actor>>& bodies) {
    _starts.clear();
    for (const auto& body : bodies) {
        btRigidBody* rb = body->Rigid();
        if (!rb || body->dirty || !body->inWorld || !body->Dynamic() ||
            body->body->GetCollisionDetection() != CollisionDetection::Continuous)
            continue;
        _starts.push_back({body.get(), rb->getWorldTransform()});
    }
}

void ContinuousSweep::Clamp(btDiscreteDynamicsWorld& world, const BulletWorld& owner) {
    for (const Start& start : _starts) {
        btRigidBody* rb = start.actor->Rigid();
        if (!rb || start.actor->dirty)
            continue;
        const btVector3 from = start.pose.getOrigin();
        const btVector3 to = rb->getWorldTransform().getOrigin();
        const float core = CoreRadius(*rb->getCollisionShape());
        if ((to - from).length2() <= core * core)
            continue;
        btSphereShape sphere(core * kCoreFraction);
        FirstSolid hit(*rb, owner, from, to);
        world.convexSweepTest(&sphere, btTransform(start.pose.getBasis(), from),
                              btTransform(rb->getWorldTransform().getBasis(), to), hit);
        if (!hit.hasHit() || hit.m_closestHitFraction >= 1)
            continue;
        btTransform clamped = rb->getWorldTransform();
        clamped.setOrigin(from.lerp(to, hit.m_closestHitFraction));
        rb->setWorldTransform(clamped);
        rb->setInterpolationWorldTransform(clamped);
        if (rb->getMotionState())
            rb->getMotionState()->setWorldTransform(clamped);
    }
    _starts.clear();
}

}  // namespace engine::detail
