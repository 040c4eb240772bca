/*
 * Checks the mesh build values in a fixed order and words the first failure, and exposes the same
 * values to the field visitor.
 */
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

namespace {

constexpr float kMinCellSize = 0.01f;
constexpr float kMaxSlopeLimit = 90.0f;
constexpr int kMinTileSize = 16;
constexpr int kMaxTileSize = 200;  // tile layers store 8-bit cell coordinates, border included

std::string Bad(const char* field, const std::string& rule) {
    return std::string(field) + " " + rule;
}

}  // namespace

// NavSystem::Build calls this before it uses the geometry, and a non-empty result ends the build
// with that text as its error.
std::string NavMeshBuildConfig::Problem() const {
    // The comparisons on floats are negated rather than reversed so that NaN, which compares false
    // with everything, is refused as well.
    if (!(agentRadius >= 0))
        return Bad("_agentRadius", "must be 0 or more");
    if (!(agentHeight > 0))
        return Bad("_agentHeight", "must be above 0");
    if (!(maxClimb >= 0))
        return Bad("_maxClimb", "must be 0 or more");
    // The upper end is open: 89.9 passes, 90 does not.
    if (!(maxSlope >= 0 && maxSlope < kMaxSlopeLimit)) {
        return Bad("_maxSlope", "must be from 0 to below 90 degrees");
    }
    if (!(cellSize >= kMinCellSize))
        return Bad("_cellSize", "must be at least 0.01");
    if (!(cellHeight >= kMinCellSize))
        return Bad("_cellHeight", "must be at least 0.01");
    if (tileSize < kMinTileSize || tileSize > kMaxTileSize) {
        return Bad("_tileSize", "must be from 16 to 200 cells");
    }
    return {};
}

void NavMeshBuildSettings::Fields(FieldVisitor& v) {
    v("_agentRadius", _config.agentRadius);
    v("_agentHeight", _config.agentHeight);
    v("_maxClimb", _config.maxClimb);
    v("_maxSlope", _config.maxSlope);
    v("_cellSize", _config.cellSize);
    v("_cellHeight", _config.cellHeight);
    v("_tileSize", _config.tileSize);
}

}  // namespace engine
