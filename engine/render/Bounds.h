#pragma once
// An axis-aligned box in world or local units.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size on each axis, never negative

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, glm::max(max - min, Vec3(0)) * 0.5f};
    }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }

    // Grows the box to hold `point` (or `other`).
    void Encapsulate(const Vec3& point) {
        *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    bool Contains(const Vec3& point) const {
        Vec3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The box around this one's eight corners after `transform`.
    Bounds Transformed(const Mat4& transform) const {
        Vec3 c = Vec3(transform * Vec4(center, 1.0f));
        Vec3 e{0};
        for (int axis = 0; axis < 3; ++axis)
            e += glm::abs(Vec3(transform[axis]) * extents[axis]);
        return {c, e};
    }
};

}  // namespace engine
