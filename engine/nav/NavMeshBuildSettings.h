#pragma once
// How a scene's navigation mesh is built. A scene carries at most one NavMeshBuildSettings (the
// first found wins); without one the defaults below apply.
#include <string>

#include "engine/core/Component.h"

namespace engine {

struct NavMeshBuildConfig {
    float agentRadius = 0.5f;  // world units kept clear of walls and carved obstacles
    float agentHeight = 2.0f;  // free height an agent needs above the ground
    float maxClimb = 0.4f;     // highest step an agent walks up
    float maxSlope = 45.0f;    // degrees; steeper faces are not walkable
    float cellSize = 0.2f;     // voxel size on the ground plane, world units
    float cellHeight = 0.05f;  // voxel height; agents stand up to this much above the ground
    int tileSize = 64;         // tile side in cells; obstacles rebuild only the tiles they touch

    // Empty when every value is usable, otherwise one line naming the first bad field.
    std::string Problem() const;
};

class NavMeshBuildSettings final : public Component {
    ENGINE_COMPONENT(NavMeshBuildSettings)
public:
    const NavMeshBuildConfig& Config() const { return _config; }
    void SetConfig(const NavMeshBuildConfig& config) { _config = config; }

    void Fields(FieldVisitor& v) override;

private:
    NavMeshBuildConfig _config;
};

}  // namespace engine
