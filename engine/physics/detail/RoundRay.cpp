/*
 * Finds where a ray enters a sphere or capsule by solving quadratics. RayRoundShape reads the
 * Bullet shape and pose and passes world-space values to RaySphere or RayCapsule; a capsule is an
 * open cylinder plus a sphere at each end, and the nearest entry wins. Both tests turn away a
 * start inside the shape first, because SphereEntry looks only at the nearer root. The direction
 * must be unit length, as the formulas leave its length out and return t as a distance. `hit` is
 * written only when there is a hit.
 */
#include "engine/physics/detail/RoundRay.h"

#include <cmath>

namespace engine::detail {

namespace {

// A ray closer to parallel with the capsule's axis than this only meets its caps.
constexpr btScalar kParallel = btScalar(1e-8);

// The clamp keeps the result between the ends, and a segment without length returns early to avoid
// dividing by zero.
btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar lengthSq = ab.length2();
    if (lengthSq <= 0)
        return a;
    const btScalar t = btClamped((p - a).dot(ab) / lengthSq, btScalar(0), btScalar(1));
    return a + ab * t;
}

// Entry distance of a ray starting outside the sphere, or a negative value for a miss.
btScalar SphereEntry(const btVector3& from, const btVector3& direction, const btVector3& center,
                     btScalar radius) {
    // With a unit direction the quadratic is t*t + 2*b*t + c. Starting 5 from the centre of a
    // sphere of radius 1 and heading for it, b = -5, c = 24 and h = 1, so the entry is at 4.
    const btVector3 offset = from - center;
    const btScalar b = offset.dot(direction);
    const btScalar c = offset.length2() - radius * radius;
    const btScalar h = b * b - c;
    if (h < 0)
        return -1;
    return -b - std::sqrt(h);
}

}  // namespace

bool RaySphere(const btVector3& from, const btVector3& direction, btScalar length,
               const btVector3& center, btScalar radius, RoundHit& hit) {
    // A start exactly on the surface counts as inside.
    if ((from - center).length2() <= radius * radius)
        return false;
    const btScalar t = SphereEntry(from, direction, center, radius);
    // A negative t is either a miss or a sphere that lies behind the start.
    if (t < 0 || t > length)
        return false;
    hit.distance = t;
    hit.normal = (from + direction * t - center).normalized();
    return true;
}

bool RayCapsule(const btVector3& from, const btVector3& direction, btScalar length,
                const btVector3& a, const btVector3& b, btScalar radius, RoundHit& hit) {
    if ((from - ClosestOnSegment(from, a, b)).length2() <= radius * radius)
        return false;
    // Any value beyond `length` means no hit yet, and the final range test turns it into a miss.
    btScalar best = length + 1;
    btVector3 bestNormal(0, 0, 0);
    // The side: the infinite cylinder about a..b, kept where it lies between the ends.
    const btVector3 axis = b - a;
    const btVector3 fromA = from - a;
    const btScalar axisSq = axis.length2();
    const btScalar along = axis.dot(direction);
    const btScalar fromAlong = axis.dot(fromA);
    // Every term is scaled by axisSq, which saves a division. For a segment from (0, -1, 0) to (0,
    // 1, 0), radius 1, and a ray from (5, 0, 0) along -x: qa = 4, qb = -20, qc = 96, h = 16, so t
    // = 4.
    const btScalar qa = axisSq - along * along;
    if (axisSq > 0 && qa > kParallel * axisSq) {
        const btScalar qb = axisSq * direction.dot(fromA) - fromAlong * along;
        const btScalar qc =
            axisSq * fromA.length2() - fromAlong * fromAlong - radius * radius * axisSq;
        const btScalar h = qb * qb - qa * qc;
        if (h >= 0) {
            const btScalar t = (-qb - std::sqrt(h)) / qa;
            // Position along the axis times axisSq: 0 at a, axisSq at b. Entries outside that
            // range are left to the end spheres.
            const btScalar y = fromAlong + t * along;
            if (t >= 0 && y > 0 && y < axisSq) {
                best = t;
                const btVector3 p = from + direction * t;
                bestNormal = (p - (a + axis * (y / axisSq))).normalized();
            }
        }
    }
    // The ends, as spheres; only a hit nearer than the side counts.
    for (const btVector3* end : {&a, &b}) {
        const btScalar t = SphereEntry(from, direction, *end, radius);
        if (t >= 0 && t < best) {
            best = t;
            bestNormal = (from + direction * t - *end).normalized();
        }
    }
    if (best > length)
        return false;
    hit.distance = best;
    hit.normal = bestNormal;
    return true;
}

bool RayRoundShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                   const btVector3& direction, btScalar length, bool& hitFound, RoundHit& hit) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const auto& sphere = static_cast<const btSphereShape&>(shape);
            hitFound =
                RaySphere(from, direction, length, pose.getOrigin(), sphere.getRadius(), hit);
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 up = pose.getBasis().getColumn(capsule.getUpAxis());
            // Bullet's half height leaves out the caps, so the segment ends are the cap centres.
            const btVector3 half = up * capsule.getHalfHeight();
            hitFound = RayCapsule(from, direction, length, pose.getOrigin() - half,
                                  pose.getOrigin() + half, capsule.getRadius(), hit);
            return true;
        }
        // `hitFound` and `hit` stay untouched here, so the caller must look at the return value
        // first.
        default:
            return false;
    }
}

}  // namespace engine::detail
