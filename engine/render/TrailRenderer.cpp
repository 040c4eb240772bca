/*
 * Keeps a time-ordered list of positions: Record trims the old end, then appends at the new one.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

LiveList<TrailRenderer>& TrailRenderer::LiveTrails() {
    static LiveList<TrailRenderer> list;
    return list;
}

void TrailRenderer::OnDisable() {
    LiveTrails().Remove(*this);
    Clear();
}

void TrailRenderer::Record(double now) {
    double oldest = now - static_cast<double>(std::max(_time, 0.0f));
    // Times must not decrease from front to back, since the search stops at the first point that
    // is young enough. With now 10 and _time 0.5, a point from 9.5 goes and one from 9.6 stays.
    auto firstKept = std::find_if(_points.begin(), _points.end(),
                                  [&](const Point& p) { return p.time > oldest; });
    _points.erase(_points.begin(), firstKept);
    if (!_emitting)
        return;
    Vec3 position = GetTransform().Position();
    if (!_points.empty() &&
        math::Distance(_points.back().position, position) < _minVertexDistance) {
        return;
    }
    _points.push_back({position, now});
}

}  // namespace engine
