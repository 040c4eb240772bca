/*
 * Moves an upright capsule by sweeping it through the Bullet world and returning a new centre,
 * without changing the world itself. A move first slides along whatever it meets; if a side
 * surface got in the way, it is tried again as rise, slide across and drop, and the second result
 * wins only when it lands and gets further horizontally. Sweeps and overlap tests build a
 * temporary capsule and share one filter for what can block. Getting out of existing overlaps is a
 * separate call that Move does not make.
 */
#include "engine/physics/detail/CapsuleMover.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/Convert.h"

namespace engine::detail {

namespace {

// Each pass deals with one surface, so a corner needs several. Motion still left after the last
// pass is dropped.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrateIterations = 4;
// Also the margin by which a step must beat the plain slide.
constexpr float kMinMove = 1e-5f;
// Surfaces facing down more steeply than this are ceilings.
constexpr float kCeilingY = -0.1f;
// A hit counts only if its surface faces against the motion by at least this much, so a
// surface the capsule rests on or moves away from never stops it.
constexpr float kFacing = 1e-3f;
// Overlaps shallower than this are contact, not penetration.
constexpr float kPenetration = 1e-3f;

// Decides what stops the capsule, for sweeps and overlap tests alike. An actor whose sole collider
// is `self` is skipped, or the capsule would collide with its own object.
bool Blocks(const Actor* actor, const Collider& self, LayerMask layer, const LayerMatrix& matrix) {
    if (!actor || actor->IsTrigger() || actor->Dynamic())
        return false;
    if (actor->colliders.size() == 1 && actor->colliders.front() == &self)
        return false;
    return matrix.AnyCollide(layer, actor->layers);
}

const Actor* ActorOfProxy(const btBroadphaseProxy* proxy) {
    return Actor::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const Collider& self, LayerMask layer, const LayerMatrix& matrix,
                  const btVector3& direction)
        : _self(self), _layer(layer), _matrix(matrix), _direction(direction) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(ActorOfProxy(proxy), _self, _layer, _matrix);
    }
    // Keeps the nearest hit that faces the motion. Walking level over a floor gives a dot product
    // of 0, which is ignored; dropping straight onto it gives -1, which counts. A rejected hit
    // leaves the closest fraction alone, so surfaces further along can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        if (n.dot(_direction) > -kFacing || r.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        normal = n.normalized();
        hit = true;
        return r.m_hitFraction;
    }
    bool hit = false;
    btVector3 normal{0, 0, 0};

private:
    const Collider& _self;
    LayerMask _layer;
    const LayerMatrix& _matrix;
    btVector3 _direction;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, const Collider& self, LayerMask layer,
                    const LayerMatrix& matrix)
        : _probe(probe), _self(self), _layer(layer), _matrix(matrix) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(ActorOfProxy(proxy), _self, _layer, _matrix);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Only the deepest contact is kept. Starting from -0.001, a contact at -0.0005 is ignored
        // and one at -0.02 is taken, and `push` stays zero if none qualifies.
        if (cp.getDistance() < deepest) {
            deepest = cp.getDistance();
            // Bullet's normal points from the second object to the first.
            push = w0->getCollisionObject() == &_probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
    float deepest = -kPenetration;
    btVector3 push{0, 0, 0};

private:
    const btCollisionObject& _probe;
    const Collider& _self;
    LayerMask _layer;
    const LayerMatrix& _matrix;
};

}  // namespace

// A 45 degree limit gives a _walkableY of about 0.707. Clamping the angle to 0..90 keeps the
// cosine from going meaningfully below zero, so surfaces that face down never count as walkable.
CapsuleMover::CapsuleMover(BulletWorld& world, const Collider& self,
                           const CapsuleSettings& settings)
    : _world(world),
      _self(self),
      _settings(settings),
      _walkableY(std::cos(glm::radians(std::clamp(settings.slopeLimitDegrees, 0.0f, 90.0f)))) {}

// `direction` must have unit length, because the hit fraction is scaled by `distance` alone: a
// fraction of 0.25 over 2 gives 0.5.
CapsuleMover::Hit CapsuleMover::Sweep(const Vec3& center, const Vec3& direction,
                                      float distance) const {
    // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 give 1. A height below
    // the diameter gives 0, which is a sphere.
    btCapsuleShape shape(_settings.radius, std::max(0.0f, _settings.height - 2 * _settings.radius));
    btTransform from(btQuaternion::getIdentity(), ToBt(center));
    btTransform to(btQuaternion::getIdentity(), ToBt(center + direction * distance));
    LayerMask layer = Layers::Mask(_self.GetGameObject().Layer());
    SweepCallback callback(_self, layer, _world.Matrix(), ToBt(direction));
    _world.Dynamics().convexSweepTest(&shape, from, to, callback);
    if (!callback.hit)
        return {};
    return {true, callback.m_closestHitFraction * distance, ToVec(callback.normal)};
}

// Each pass moves the capsule out of its deepest overlap by exactly that depth, then tests again,
// since leaving one surface can press it into another. It ends early once nothing is deeper than
// the threshold; after the last pass some overlap may remain.
Vec3 CapsuleMover::Depenetrate(Vec3 center) const {
    btCapsuleShape shape(_settings.radius, std::max(0.0f, _settings.height - 2 * _settings.radius));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    LayerMask layer = Layers::Mask(_self.GetGameObject().Layer());
    for (int i = 0; i < kDepenetrateIterations; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        OverlapCallback callback(probe, _self, layer, _world.Matrix());
        _world.Dynamics().contactTest(&probe, callback);
        if (callback.push.isZero())
            break;
        center += ToVec(callback.push) * -callback.deepest;
    }
    return center;
}

// With a 45 degree limit, a normal.y of 0.8 is below, 0.5 is a side, -0.05 is still a side and
// -0.5 is above.
int CapsuleMover::Classify(const Vec3& normal) const {
    if (normal.y >= _walkableY)
        return CollisionFlags::kBelow;
    if (normal.y < kCeilingY)
        return CollisionFlags::kAbove;
    return CollisionFlags::kSides;
}

// Looks further ahead by the skin and then gives it back. For a distance of 0.3 and skin 0.08, a
// hit at 0.2 leaves 0.12, and a hit at 0.05 leaves 0 rather than a backward move.
float CapsuleMover::FreeDistance(const Vec3& center, const Vec3& direction, float distance) const {
    Hit hit = Sweep(center, direction, distance + _settings.skin);
    return hit.hit ? std::clamp(hit.distance - _settings.skin, 0.0f, distance) : distance;
}

Vec3 CapsuleMover::Slide(Vec3 center, Vec3 motion, int& flags) const {
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = math::Magnitude(motion);
        if (length < kMinMove)
            break;
        Vec3 direction = motion / length;
        Hit hit = Sweep(center, direction, length + _settings.skin);
        if (!hit.hit) {
            center += motion;
            break;
        }
        // Stop where the gap along the surface's normal is the skin, however slanted the hit.
        float facing = -glm::dot(direction, hit.normal);
        // At a facing of 0.5, a skin of 0.08 means stopping 0.16 earlier along the path. Sweep
        // reports only hits that face the motion, so the division is never by zero.
        float travel = std::clamp(hit.distance - _settings.skin / facing, 0.0f, length);
        center += direction * travel;
        motion -= direction * travel;
        int kind = Classify(hit.normal);
        flags |= kind;
        // A wall stops the part of the motion going into it. While not moving down, treat it as
        // upright so steep slopes cannot be climbed by pushing against them.
        Vec3 n = hit.normal;
        // Take normal (0.866, 0.5, 0) and motion (-1, 0, 0). Using the real normal would leave
        // (-0.25, 0.433, 0), a climb; the flattened normal (1, 0, 0) leaves no motion.
        if (kind == CollisionFlags::kSides && motion.y >= 0) {
            Vec3 flat = math::Normalized(Vec3(n.x, 0, n.z));
            if (math::Magnitude(flat) > 0)
                n = flat;
        }
        float into = glm::dot(motion, n);
        // Motion that already leads away from the surface is kept, or the capsule would be held to
        // it.
        if (into < 0)
            motion -= n * into;
    }
    return center;
}

// Tries the move as a step: up as far as there is room, across, then down. Upward motion is left
// out of the crossing and applied after landing.
Vec3 CapsuleMover::Step(const Vec3& center, const Vec3& motion, int& flags) const {
    float risen = FreeDistance(center, math::kUp, _settings.stepOffset);
    Vec3 across = Slide(center + math::kUp * risen, Vec3(motion.x, 0, motion.z), flags);
    // Straight down again onto whatever is below, the ledge's edge included: sliding off an
    // edge here would undo the step.
    float drop = risen + std::max(0.0f, -motion.y);
    Hit hit = Sweep(across, -math::kUp, drop + _settings.skin);
    // Ground touched while raised does not count; only the landing below may set this flag.
    // Without a landing the raised position is returned, and Move rejects it because the flag is
    // missing.
    flags &= ~CollisionFlags::kBelow;
    if (!hit.hit || hit.normal.y <= 0)
        return across;
    flags |= CollisionFlags::kBelow;
    Vec3 landed =
        across - math::kUp * std::clamp(hit.distance - _settings.skin / hit.normal.y, 0.0f, drop);
    if (motion.y > 0)
        landed = Slide(landed, Vec3(0, motion.y, 0), flags);
    return landed;
}

// Overwrites `flags` with those of the attempt that is kept, so the side hit that led to a
// successful step is not reported unless the step hit a side too.
Vec3 CapsuleMover::Move(const Vec3& center, const Vec3& motion, int& flags) const {
    int plainFlags = 0;
    Vec3 plain = Slide(center, motion, plainFlags);
    flags = plainFlags;
    Vec3 across(motion.x, 0, motion.z);
    if (!(plainFlags & CollisionFlags::kSides) || _settings.stepOffset <= 0 ||
        math::Magnitude(across) < kMinMove) {
        return plain;
    }
    // Blocked at the side: try climbing it as a step, and keep that only if it lands on
    // walkable ground further along than the plain slide got.
    int stepFlags = 0;
    Vec3 stepped = Step(center, motion, stepFlags);

    auto progress = [&](const Vec3& to) {
        return math::Magnitude(Vec3(to.x - center.x, 0, to.z - center.z));
    };
    // Progress is horizontal distance from the start, so height gained alone never makes a step
    // win.
    if (!(stepFlags & CollisionFlags::kBelow) || progress(stepped) <= progress(plain) + kMinMove) {
        return plain;
    }
    flags = stepFlags;
    return stepped;
}

}  // namespace engine::detail
