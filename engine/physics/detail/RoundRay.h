#pragma once
// Engine-private: exact ray tests against spheres and capsules. Bullet solves every convex shape
// by iteration, which for these round shapes costs far more than the closed form; queries use
// these instead. A ray that starts inside the shape does not hit it, as with Bullet.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

struct RoundHit {
    btScalar distance = 0;      // along the unit direction
    btVector3 normal{0, 0, 0};  // unit, world space
};

// `direction` is unit; hits beyond `length` are misses.
bool RaySphere(const btVector3& from, const btVector3& direction, btScalar length,
               const btVector3& center, btScalar radius, RoundHit& hit);
// The capsule around the segment a..b.
bool RayCapsule(const btVector3& from, const btVector3& direction, btScalar length,
                const btVector3& a, const btVector3& b, btScalar radius, RoundHit& hit);

// For a sphere or capsule shape at `pose`: true with the test's outcome in `hit`/`hitFound`.
// False for any other shape, which the caller hands to Bullet.
bool RayRoundShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                   const btVector3& direction, btScalar length, bool& hitFound, RoundHit& hit);

}  // namespace engine::detail
