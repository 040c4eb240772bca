#pragma once
// Engine-private: the voxelised layers of a navigation mesh kept on disk between runs, one file
// per geometry and build config, named after a hash of both, so a changed level gets a new file
// and an old file is never read for it. A file that is short, foreign or damaged is ignored and
// written again. Voxelising a large level takes most of its load; reading it back, a millisecond.
#include <filesystem>

#include "engine/nav/detail/NavLayerBuilder.h"

namespace engine::nav {

class NavLayerCache {
public:
    // No folder: nothing is read or written.
    explicit NavLayerCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // The layers kept for this geometry and config, if the file holds them intact.
    bool Read(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
              NavLayers& out) const;
    // Keeps the layers for the next run; a folder that cannot be written is left alone.
    void Write(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
               const NavLayers& layers) const;

    std::filesystem::path FileFor(const NavMeshGeometry& geometry,
                                  const NavMeshBuildConfig& config) const;

    // Where builds keep their layers; empty (the default, and in tests) keeps none.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

private:
    std::filesystem::path _folder;
};

}  // namespace engine::nav
