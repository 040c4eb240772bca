#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <numbers>

#include "engine/physics/detail/Convert.h"

namespace engine::detail {

namespace {

// Bullet needs some thickness; flat or zero-sized shapes get at least this half extent.
constexpr float kMinExtent = 1e-3f;
// Bullet's default margin, cut down for small boxes so it never exceeds their extent.
constexpr float kBoxMargin = 0.04f;
constexpr float kBoxMarginShare = 0.2f;
// Hulls grow by their margin, so keep it small.
constexpr float kHullMargin = 0.01f;

float MaxComponent(const Vec3& v) {
    return std::max({v.x, v.y, v.z});
}
float MinComponent(const Vec3& v) {
    return std::min({v.x, v.y, v.z});
}

BuiltShape Box(const ColliderShape& desc, const Vec3& scale) {
    BuiltShape out;
    // The absolute value keeps a mirrored scale from giving negative extents, and a size of 0
    // becomes 0.001.
    Vec3 half = glm::max(glm::abs(desc.size * scale) * 0.5f, Vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // A thinnest half extent of 0.1 gets a margin of 0.02; from 0.2 upwards it stays at 0.04.
    box->setMargin(std::min(kBoxMargin, kBoxMarginShare * MinComponent(half)));
    out.shape = std::move(box);
    out.volume = 8 * half.x * half.y * half.z;
    return out;
}

BuiltShape Sphere(const ColliderShape& desc, const Vec3& scale) {
    BuiltShape out;
    // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    float r = std::max(std::abs(desc.radius) * MaxComponent(glm::abs(scale)), kMinExtent);
    out.shape = std::make_unique<btSphereShape>(r);
    out.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
    return out;
}

BuiltShape Capsule(const ColliderShape& desc, const Vec3& scale) {
    BuiltShape out;
    int axis = std::clamp(desc.direction, 0, 2);
    Vec3 s = glm::abs(scale);
    // The radius follows the larger scale of the two axes across the capsule, for the same reason.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(std::abs(desc.radius) * across, kMinExtent);
    // The described height runs from tip to tip, while Bullet wants only the straight part. Height
    // 2 with radius 0.5 leaves 1; a height below twice the radius leaves 0, a plain sphere.
    float cylinder = std::max(std::abs(desc.height) * s[axis] - 2 * r, 0.0f);
    if (axis == 0) {
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    } else if (axis == 1) {
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    } else {
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    float pi = std::numbers::pi_v<float>;
    // The two caps together make one whole sphere.
    out.volume = pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
    return out;
}

BuiltShape Hull(const ColliderShape& desc, const Vec3& scale) {
    BuiltShape out;
    if (!desc.points || desc.points->empty())
        return out;
    Vec3 sum{0};
    Vec3 lo{1e30f}, hi{-1e30f};
    for (const Vec3& p : *desc.points) {
        Vec3 scaled = p * scale;
        sum += scaled;
        lo = glm::min(lo, scaled);
        hi = glm::max(hi, scaled);
    }
    // Mass centre and volume from the points' average and bounds: close enough for fragments
    // and hulls of a few dozen points. The hull is built about its mass centre, so a body of
    // one hull needs no compound around it.
    out.massCenter = sum / static_cast<float>(desc.points->size());
    out.offset = out.massCenter;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : *desc.points)
        hull->addPoint(ToBt(p * scale - out.massCenter), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    out.shape = std::move(hull);
    Vec3 extent = glm::max(hi - lo, Vec3(2 * kMinExtent));
    out.volume = extent.x * extent.y * extent.z;
    return out;
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& desc, const Vec3& lossyScale) {
    BuiltShape out;
    switch (desc.kind) {
        case ColliderShape::Kind::Box:
            out = Box(desc, lossyScale);
            break;
        case ColliderShape::Kind::Sphere:
            out = Sphere(desc, lossyScale);
            break;
        case ColliderShape::Kind::Capsule:
            out = Capsule(desc, lossyScale);
            break;
        case ColliderShape::Kind::ConvexMesh:
            // Returns at once, as the lines below would overwrite the mass centre that Hull worked
            // out.
            return Hull(desc, lossyScale);
    }
    out.offset = desc.center * lossyScale;
    out.massCenter = out.offset;
    return out;
}

}  // namespace engine::detail
