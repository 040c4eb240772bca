/*
 * Finds the nearest of plain points by one linear scan; the short form calls the other and drops
 * the index.
 */
#include "game/core/Closer.h"

engine::Vec3 Closer::GetClosest(std::span<const engine::Vec3> massive, engine::Vec3 point) {
    int id = 0;
    return GetClosest(massive, point, id);
}

engine::Vec3 Closer::GetClosest(std::span<const engine::Vec3> massive, engine::Vec3 point,
                                int& id) {
    id = 0;
    if (massive.empty())
        return engine::Vec3(0);
    float best = kNoLimit;
    for (size_t i = 0; i < massive.size(); ++i) {
        const float distance = engine::math::Distance(massive[i], point);
        // Distances 3, 1, 1 give id 1, since the later equal one is not strictly nearer.
        if (distance < best) {
            best = distance;
            id = static_cast<int>(i);
        }
    }
    return massive[static_cast<size_t>(id)];
}
