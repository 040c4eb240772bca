/*
 * Gives the marker's world position, and the same point raised 0.01 for drawing.
 */
#include "game/civilians/PathPoint.h"

#include "engine/core/Transform.h"

namespace {
constexpr float kGizmoLift = 0.01f;
}

engine::Vec3 PathPoint::Position() const {
    return GetTransform().Position();
}

engine::Vec3 PathPoint::GizmosPosition() const {
    return Position() + engine::math::kUp * kGizmoLift;
}
