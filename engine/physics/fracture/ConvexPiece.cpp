/*
 * Holds a convex solid as a list of polygons, cuts it with planes and measures what is left.
 * FromTriangles fills the faces, and each Clip replaces them with the part behind the plane,
 * closed by a new cap. Corners must run counter-clockwise seen from outside: Volume, Centroid and
 * Contains take the outward side from that order, and Clip keeps it. Convexity is assumed and not
 * checked, and a piece without faces is a valid, empty result.
 */
#include "engine/physics/fracture/ConvexPiece.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// World units. Points this close to a cutting plane count as on it; corners this close are one.
constexpr float kOnPlane = 1e-5f;
constexpr float kSamePoint = 1e-4f;

bool Same(const Vec3& a, const Vec3& b) {
    return glm::dot(a - b, a - b) <= kSamePoint * kSamePoint;
}

// Keeps the first of several close points and compares with all earlier ones, so the cost grows
// with the square of the count.
void AddDistinct(std::vector<Vec3>& points, const Vec3& p) {
    for (const Vec3& q : points) {
        if (Same(p, q))
            return;
    }
    points.push_back(p);
}

// Drops repeated neighbours, so each face keeps only real corners.
ConvexPiece::Polygon WithoutRepeats(const ConvexPiece::Polygon& polygon) {
    ConvexPiece::Polygon out;
    for (const Vec3& p : polygon) {
        if (out.empty() || !Same(out.back(), p))
            out.push_back(p);
    }
    // The last corner also neighbours the first, which the loop above does not compare.
    while (out.size() > 1 && Same(out.front(), out.back()))
        out.pop_back();
    return out;
}

// Newell's method: robust for polygons with nearly collinear corners.
Vec3 FaceNormal(const ConvexPiece::Polygon& face) {
    // Corners running counter-clockwise give a normal towards the viewer: a unit square in the xy
    // plane sums to (0, 0, 2), twice its area along +z.
    Vec3 n{0};
    for (size_t i = 0; i < face.size(); ++i) {
        const Vec3& a = face[i];
        const Vec3& b = face[(i + 1) % face.size()];
        n += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return math::Normalized(n);
}

// The points of a cut, ordered counter-clockwise seen from the side `normal` points to.
ConvexPiece::Polygon CapAround(std::vector<Vec3> points, const Vec3& normal) {
    Vec3 center{0};
    for (const Vec3& p : points)
        center += p;
    center /= static_cast<float>(points.size());
    // Crossing with a helper nearly parallel to the normal would leave almost no length to
    // normalize, so the other axis is taken in that case.
    const Vec3 helper = std::abs(normal.x) < 0.9f ? math::kRight : math::kUp;
    const Vec3 u = math::Normalized(glm::cross(helper, normal));
    // u, v and the normal form a right-handed set, so rising angles run counter-clockwise around
    // the normal. Sorting by angle gives a proper outline because the cut through a convex solid
    // is convex and surrounds its centre.
    const Vec3 v = glm::cross(normal, u);
    auto angle = [&](const Vec3& p) {
        return std::atan2(glm::dot(p - center, v), glm::dot(p - center, u));
    };
    std::sort(points.begin(), points.end(),
              [&](const Vec3& a, const Vec3& b) { return angle(a) < angle(b); });
    return points;
}

}  // namespace

ConvexPiece ConvexPiece::FromTriangles(const std::vector<Vec3>& corners, bool clockwise) {
    ConvexPiece piece;
    // One or two corners left over at the end are ignored.
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        Polygon face{corners[i], corners[i + 1], corners[i + 2]};
        if (clockwise)
            std::swap(face[1], face[2]);
        face = WithoutRepeats(face);
        // A triangle with two corners closer than kSamePoint has collapsed to an edge and is
        // dropped.
        if (face.size() == 3)
            piece._faces.push_back(std::move(face));
    }
    return piece;
}

// Keeps the side where dot(normal, p) is at most `offset`, so `normal` points to the part that
// goes. It should be unit length, as otherwise kOnPlane is not a distance.
void ConvexPiece::Clip(const Vec3& normal, float offset) {
    bool anyInside = false, anyOutside = false;
    for (const Polygon& face : _faces) {
        for (const Vec3& p : face) {
            const float d = glm::dot(normal, p) - offset;
            anyInside |= d < -kOnPlane;
            anyOutside |= d > kOnPlane;
        }
    }
    // Untouched, or cut away whole: no cap either way (a face on the plane would be doubled).
    if (!anyOutside)
        return;
    if (!anyInside) {
        _faces.clear();
        return;
    }
    std::vector<Polygon> kept;
    std::vector<Vec3> cut;
    for (const Polygon& face : _faces) {
        Polygon out;
        for (size_t i = 0; i < face.size(); ++i) {
            const Vec3& a = face[i];
            const Vec3& b = face[(i + 1) % face.size()];
            const float da = glm::dot(normal, a) - offset;
            const float db = glm::dot(normal, b) - offset;
            // Corners on the plane count as inside, so a face that only touches it stays whole.
            const bool aInside = da <= kOnPlane;
            if (aInside)
                out.push_back(a);
            // A corner on the plane is part of the cap's outline too, even when no edge crosses
            // there.
            if (std::abs(da) <= kOnPlane)
                AddDistinct(cut, a);
            if (aInside != (db <= kOnPlane)) {
                // With da = -1 and db = 3 the crossing lies a quarter of the way from a to b. The
                // two cannot be equal here, since only one of them passed the test.
                const Vec3 crossing = a + (b - a) * (da / (da - db));
                out.push_back(crossing);
                // Both faces that share an edge find this crossing; AddDistinct merges them into
                // one cap corner.
                AddDistinct(cut, crossing);
            }
        }
        out = WithoutRepeats(out);
        if (out.size() >= 3)
            kept.push_back(std::move(out));
    }
    // The kept solid lies behind the plane, so a cap facing along `normal` faces outwards. Fewer
    // than three cut points enclose no area.
    if (cut.size() >= 3 && !kept.empty())
        kept.push_back(CapAround(std::move(cut), math::Normalized(normal)));
    _faces = std::move(kept);
}

float ConvexPiece::Volume() const {
    if (_faces.empty())
        return 0;
    // Each triangle forms a tetrahedron with this corner, and the triple product is six times its
    // volume. Faces that contain the corner add nothing. For the origin and the three unit axis
    // points the sum is 1, so the volume is 1/6.
    const Vec3 apex = _faces.front().front();
    float six = 0;
    for (const Polygon& face : _faces) {
        for (size_t i = 1; i + 1 < face.size(); ++i)
            six += glm::dot(face[0] - apex, glm::cross(face[i] - apex, face[i + 1] - apex));
    }
    return six / 6;
}

Vec3 ConvexPiece::Centroid() const {
    const std::vector<Vec3> corners = Corners();
    if (corners.empty())
        return Vec3(0);
    // The average of the corners lies within a convex solid, so no tetrahedron gets a negative
    // weight.
    Vec3 average{0};
    for (const Vec3& p : corners)
        average += p;
    average /= static_cast<float>(corners.size());
    // Tetrahedra from an inner point to every triangle, weighted by their volumes.
    float total = 0;
    Vec3 weighted{0};
    for (const Polygon& face : _faces) {
        for (size_t i = 1; i + 1 < face.size(); ++i) {
            const float v =
                glm::dot(face[0] - average, glm::cross(face[i] - average, face[i + 1] - average));
            total += v;
            // A tetrahedron's centre is the mean of its four corners. The weight is six times the
            // volume, but that factor cancels in the final division.
            weighted += v * (average + face[0] + face[i] + face[i + 1]) * 0.25f;
        }
    }
    // A piece with almost no volume falls back to the corner average instead of dividing by a
    // value near zero.
    return total > math::kEpsilon ? weighted / total : average;
}

std::vector<Vec3> ConvexPiece::Corners() const {
    std::vector<Vec3> corners;
    for (const Polygon& face : _faces) {
        for (const Vec3& p : face)
            AddDistinct(corners, p);
    }
    return corners;
}

bool ConvexPiece::Contains(const Vec3& point) const {
    if (_faces.empty())
        return false;
    for (const Polygon& face : _faces) {
        // The point has to lie behind every face by more than kOnPlane, so points on the surface
        // are not contained.
        if (glm::dot(FaceNormal(face), point - face.front()) >= -kOnPlane)
            return false;
    }
    return true;
}

}  // namespace engine::detail
