/*
 * Stores the tile layers of a navigation mesh build on disk and loads them again for a build with
 * identical input. A hash of the geometry and settings names the file and is repeated in its
 * header, so changed input looks for another file. Read gathers everything in a local NavLayers
 * and hands it over after the last check, which leaves the caller's object untouched on failure.
 * With an empty folder neither Read nor Write touches the disk.
 */
#include "engine/nav/detail/NavLayerCache.h"

#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/Fnv1a.h"
#include "engine/core/ReplaceFile.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine::nav {

namespace {

// Grows whenever the layer builder would make other layers from the same geometry.
constexpr uint64_t kBuilderVersion = 1;
constexpr char kMagic[8] = {'R', 'G', 'N', 'A', 'V', '1', '\0', '\0'};
constexpr int kMaxLayers = 1 << 16;

// Goes to disk as raw memory, so the order and sizes of the fields are the file format. `unused`
// fills bytes 44 to 47, which puts bodyHash at 48 without padding: 56 bytes in all.
struct Header {
    char magic[8];
    uint64_t inputHash;
    float origin[3];
    float tileWorldSize;
    int32_t tilesX;
    int32_t tilesZ;
    int32_t layerCount;
    int32_t unused = 0;
    uint64_t bodyHash;  // of every layer's size and bytes, in order
};

// Each call continues from the hash before it, so order counts: the same triangles added in
// another order give another hash. All seven config fields go in; a new one that affects the
// layers must be added here, or a file built with its old value would still match.
uint64_t InputHash(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config) {
    uint64_t hash = Fnv1a(&kBuilderVersion, sizeof kBuilderVersion);
    const float settings[] = {config.agentRadius, config.agentHeight, config.maxClimb,
                              config.maxSlope,    config.cellSize,    config.cellHeight};
    hash = Fnv1a(settings, sizeof settings, hash);
    hash = Fnv1a(&config.tileSize, sizeof config.tileSize, hash);
    const uint64_t counts[] = {geometry.vertices.size(), geometry.indices.size()};
    hash = Fnv1a(counts, sizeof counts, hash);
    hash = Fnv1a(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3), hash);
    return Fnv1a(geometry.indices.data(), geometry.indices.size() * sizeof(int), hash);
}

// The size goes in before the bytes, so the same bytes divided differently between layers give
// another hash.
uint64_t AddLayer(uint64_t hash, const unsigned char* data, int32_t size) {
    return Fnv1a(data, static_cast<size_t>(size), Fnv1a(&size, sizeof size, hash));
}

// A layer the tile cache will take: its own header, of this library's version.
bool Usable(const unsigned char* data, int32_t size) {
    if (size < static_cast<int32_t>(sizeof(dtTileCacheLayerHeader)))
        return false;
    dtTileCacheLayerHeader header;
    std::memcpy(&header, data, sizeof header);
    return header.magic == DT_TILECACHE_MAGIC && header.version == DT_TILECACHE_VERSION;
}

std::filesystem::path& FolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void NavLayerCache::SetFolder(std::filesystem::path folder) {
    FolderSetting() = std::move(folder);
}

const std::filesystem::path& NavLayerCache::Folder() {
    return FolderSetting();
}

std::filesystem::path NavLayerCache::FileFor(const NavMeshGeometry& geometry,
                                             const NavMeshBuildConfig& config) const {
    char name[32];
    // 16 hex digits, the 10 characters of the suffix and the terminator take 27 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.navlayers",
                  static_cast<unsigned long long>(InputHash(geometry, config)));
    return _folder / name;
}

bool NavLayerCache::Read(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
                         NavLayers& out) const {
    if (_folder.empty())
        return false;
    std::ifstream in(FileFor(geometry, config), std::ios::binary);
    Header header{};
    // A missing file fails here too, since nothing can be read from an unopened stream.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
        header.inputHash != InputHash(geometry, config) || header.layerCount < 0 ||
        header.layerCount > kMaxLayers) {
        return false;
    }
    NavLayers layers;
    std::memcpy(layers.origin, header.origin, sizeof layers.origin);
    layers.tileWorldSize = header.tileWorldSize;
    layers.tilesX = header.tilesX;
    layers.tilesZ = header.tilesZ;
    uint64_t hash = Fnv1a(nullptr, 0);
    for (int32_t i = 0; i < header.layerCount; ++i) {
        int32_t size = 0;
        if (!in.read(reinterpret_cast<char*>(&size), sizeof size) || size <= 0)
            return false;
        // Allocated with dtAlloc because the tile cache later takes the buffer over and releases
        // it with Detour's own free.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
        if (!data)
            return false;
        layers.layers.emplace_back(Owned<unsigned char>(data), size);
        if (!in.read(reinterpret_cast<char*>(data), size) || !Usable(data, size))
            return false;
        hash = AddLayer(hash, data, size);
    }
    // Bytes after the last layer reject the file. With no layers the end comes right after the
    // header and the hash is still its start value, which counts as a valid empty result.
    if (in.peek() != std::ifstream::traits_type::eof() || hash != header.bodyHash)
        return false;
    out = std::move(layers);
    return true;
}

void NavLayerCache::Write(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
                          const NavLayers& layers) const {
    if (_folder.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::filesystem::path file = FileFor(geometry, config);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.inputHash = InputHash(geometry, config);
    std::memcpy(header.origin, layers.origin, sizeof header.origin);
    header.tileWorldSize = layers.tileWorldSize;
    header.tilesX = layers.tilesX;
    header.tilesZ = layers.tilesZ;
    header.layerCount = static_cast<int32_t>(layers.layers.size());
    // Worked out before anything is written, because the header precedes the layers; it must start
    // and chain as in Read.
    header.bodyHash = Fnv1a(nullptr, 0);
    for (const auto& [data, size] : layers.layers)
        header.bodyHash = AddLayer(header.bodyHash, data.get(), size);
    ReplaceFile(file, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (const auto& [data, size] : layers.layers) {
            const int32_t size32 = size;
            out.write(reinterpret_cast<const char*>(&size32), sizeof size32);
            out.write(reinterpret_cast<const char*>(data.get()), size);
        }
    });
}

}  // namespace engine::nav
