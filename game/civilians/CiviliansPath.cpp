/*
 * Gathers the active path points below the object into an ordered list and answers lookups by
 * index. Awake must collect before it spawns the finish circle, because the circle takes its place
 * and radius from the last entry. The list holds references that can become empty, so both
 * GetPosition and SpawnFinishCircle check the point before using it.
 */
#include "game/civilians/CiviliansPath.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Transform.h"

namespace {

// The path collects its points while the scene is going live, before its children are marked
// active in the hierarchy, so activity is read from the objects' own flags.
bool ActiveUpTo(const engine::GameObject& object, const engine::GameObject& top) {
    // An inactive group between a point and the path drops the points below it, while an inactive
    // parent above the path has no effect.
    for (const engine::GameObject* o = &object; o; o = o->Parent()) {
        if (!o->ActiveSelf())
            return false;
        if (o == &top)
            return true;
    }
    // Reached only when `top` is not among the parents and everything up to the root is active.
    return true;
}

}  // namespace

CiviliansPath* CiviliansPath::Instance() {
    return _instance.Get();
}

void CiviliansPath::Awake() {
    _instance = this;
    CollectPoints();
    SpawnFinishCircle();
}

void CiviliansPath::CollectPoints() {
    // Lets the collection be repeated without listing points twice.
    _points.clear();
    for (PathPoint* point : GetComponentsInChildren<PathPoint>(true)) {
        if (ActiveUpTo(point->GetGameObject(), GetGameObject()))
            _points.emplace_back(point);
    }
    if (_points.empty())
        engine::Log::Error("CiviliansPath '" + engine::CutForMessage(Name()) +
                           "' has no path points");
}

engine::Vec3 CiviliansPath::GetPosition(int pointId, float& radius, bool& last) const {
    last = true;
    if (_points.empty()) {
        radius = 0;
        return GetTransform().Position();
    }
    const int lastId = PointCount() - 1;
    // With five points, id 7 becomes 4 and counts as last, and -1 becomes 0. A caller can
    // therefore keep counting up without knowing the length.
    const int id = std::clamp(pointId, 0, lastId);
    last = id == lastId;
    const PathPoint* point = _points[static_cast<size_t>(id)].Get();
    // The point was removed after collection: the path's own position stands in, but `last` keeps
    // the value its index gave.
    if (!point) {
        radius = 0;
        return GetTransform().Position();
    }
    radius = point->Radius();
    return point->Position();
}

void CiviliansPath::SpawnFinishCircle() {
    const PathPoint* finish = _points.empty() ? nullptr : _points.back().Get();
    if (!finish)
        return;
    // The template is shared by all paths and loaded by the first that needs it. After a failed
    // load the reference stays empty, so this path goes without a circle and a later one tries
    // again.
    if (!_finishCirclePrefab)
        _finishCirclePrefab = engine::Resources::Load(kFinishCirclePath);
    if (!_finishCirclePrefab)
        return;
    engine::GameObject& circle =
        engine::Instantiate(*_finishCirclePrefab, finish->Position(), engine::math::Identity());
    engine::Transform& transform = circle.GetTransform();
    const float r = finish->Radius();
    // Height keeps the template's own scale; only the ground extent follows the radius.
    transform.SetLocalScale({r, transform.LocalScale().y, r});
}
