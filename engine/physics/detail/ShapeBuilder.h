#pragma once
// Engine-private: Bullet shapes from collider geometry at a given world scale.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine::detail {

struct BuiltShape {
    std::unique_ptr<btConvexShape> shape;  // null when there is nothing to collide with
    Vec3 offset{0};                        // the shape's origin in the object's unscaled frame
    Vec3 massCenter{0};  // the shape's centre of volume in the same frame (a hull's origin)
    float volume = 0;
};

BuiltShape BuildShape(const ColliderShape& shape, const Vec3& lossyScale);

}  // namespace engine::detail
