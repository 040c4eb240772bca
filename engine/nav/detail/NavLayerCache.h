#pragma once
// Engine-private: keeps the voxelised layers of a navigation build in a cache folder between
// runs, under a hash of the triangles and the build settings, so loading a level again skips
// the voxelising. A file that does not read back whole and unchanged is built again.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/nav/detail/NavLayerBuilder.h"

namespace engine::nav {

// Empty (the default): nothing is kept.
std::filesystem::path& LayerCacheFolder();

uint64_t LayerKey(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config);
std::filesystem::path LayerFile(const std::filesystem::path& folder, uint64_t key);
// False, leaving `out` empty, when the file is missing or damaged.
bool LoadLayers(const std::filesystem::path& file, NavLayers& out);
// Written beside and renamed over; a failure keeps nothing and is not an error.
void StoreLayers(const std::filesystem::path& file, const NavLayers& layers);

// The layers from the cache folder when it holds them, otherwise built and kept there.
bool CachedNavLayers(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
                     dtTileCacheCompressor& compressor, NavLayers& out, std::string& error);

}  // namespace engine::nav
