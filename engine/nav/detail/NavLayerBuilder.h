#pragma once
// Engine-private: voxelises world triangles tile by tile into the compressed layers a
// dtTileCache keeps, so carving obstacles later rebuilds just the tiles they touch.
#include <string>
#include <vector>

#include "engine/nav/detail/NavDetour.h"

namespace engine {
struct NavMeshGeometry;
struct NavMeshBuildConfig;
}  // namespace engine

namespace engine::nav {

struct NavLayers {
    float origin[3] = {0, 0, 0};  // world corner of tile (0, 0)
    float tileWorldSize = 0;
    int tilesX = 0;
    int tilesZ = 0;
    std::vector<std::pair<Owned<unsigned char>, int>> layers;  // compressed data and its size
};

// False with one line in `error` when Recast fails or the area is too big for the cells.
bool BuildNavLayers(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
                    dtTileCacheCompressor& compressor, NavLayers& out, std::string& error);

}  // namespace engine::nav
