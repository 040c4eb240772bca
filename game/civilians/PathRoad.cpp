/*
 * Lays the road once, at Start, by walking the path's points in order and stretching one piece
 * over each leg. The end of a leg becomes the start of the next, and the pieces become children of
 * this object.
 */
#include "game/civilians/PathRoad.h"

#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Transform.h"
#include "game/civilians/CiviliansPath.h"
#include "game/civilians/CollectorManager.h"

void PathRoad::Start() {
    const CiviliansPath* path = GetComponent<CiviliansPath>();
    if (!path) {
        engine::Log::Error("PathRoad '" + engine::CutForMessage(Name()) +
                           "' needs a CiviliansPath beside it");
        return;
    }
    const engine::GameObject* piece = engine::Resources::Load(kRoadPiecePath);
    if (!piece)
        return;
    float radius = 0;
    bool last = false;
    const CollectorManager* column = CollectorManager::Instance();
    // Without a column the road starts at the first point itself, so the first leg has no length
    // and LayPiece skips it.
    engine::Vec3 from =
        column ? column->GetTransform().Position() : path->GetPosition(0, radius, last);
    for (int i = 0; i < path->PointCount(); ++i) {
        const engine::Vec3 to = path->GetPosition(i, radius, last);
        LayPiece(*piece, from, to);
        from = to;
    }
}

void PathRoad::LayPiece(const engine::GameObject& piece, engine::Vec3 from, engine::Vec3 to) {
    engine::Vec3 leg = to - from;
    leg.y = 0;
    const float length = std::hypot(leg.x, leg.z);
    if (length <= 0)
        return;
    const engine::Vec3 middle = (from + to) * 0.5f + engine::Vec3(0, kLift, 0);
    // Yaw is measured from +z towards +x: a leg along +z gives 0 degrees, one along +x gives 90.
    const float yaw = glm::degrees(std::atan2(leg.x, leg.z));
    engine::GameObject& laid =
        engine::Instantiate(piece, middle, engine::math::Euler({0, yaw, 0}), &GetTransform());
    // A leg of 10 with width 2.4 becomes 12.4 long, reaching 1.2 past each end.
    laid.GetTransform().SetLocalScale({_width, 1, length + _width});
}
