#include "engine/nav/detail/NavLayerCache.h"

#include <DetourTileCacheBuilder.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine::nav {

namespace {

constexpr char kMagic[8] = {'R', 'G', 'N', 'A', 'V', 'L', '1', '\n'};
constexpr const char* kSubfolder = "nav";
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * kFnvPrime;
    return hash;
}

template <class T>
uint64_t FnvValue(uint64_t hash, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Fnv(hash, &value, sizeof value);
}

template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// Reads bytes front to back; every read past the end fails.
class Reader {
public:
    Reader(const unsigned char* bytes, size_t size) : _bytes(bytes), _size(size) {}

    template <class T>
    bool Get(T& value) {
        return Bytes(&value, sizeof value);
    }
    bool Bytes(void* to, size_t size) {
        if (size > Left())
            return false;
        std::memcpy(to, _bytes + _at, size);
        _at += size;
        return true;
    }
    size_t Left() const { return _size - _at; }

private:
    const unsigned char* _bytes;
    size_t _size;
    size_t _at = 0;
};

bool ReadFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size < 0 || !in)
        return false;
    bytes.resize(static_cast<size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

bool ReadLayers(Reader& in, NavLayers& out) {
    uint32_t count = 0;
    if (!in.Get(out.origin) || !in.Get(out.tileWorldSize) || !in.Get(out.tilesX) ||
        !in.Get(out.tilesZ) || !in.Get(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t size = 0;
        if (!in.Get(size) || size <= 0 || static_cast<size_t>(size) > in.Left())
            return false;
        Owned<unsigned char> data(
            static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM)));
        if (!data || !in.Bytes(data.get(), static_cast<size_t>(size)))
            return false;
        out.layers.emplace_back(std::move(data), size);
    }
    return in.Left() == 0;
}

}  // namespace

std::filesystem::path& LayerCacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

uint64_t LayerKey(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config) {
    uint64_t hash = Fnv(kFnvOffset, kMagic, sizeof kMagic);
    hash = FnvValue(hash, DT_TILECACHE_VERSION);
    for (float value : {config.agentRadius, config.agentHeight, config.maxClimb, config.maxSlope,
                        config.cellSize, config.cellHeight})
        hash = FnvValue(hash, value);
    hash = FnvValue(hash, config.tileSize);
    hash = FnvValue(hash, geometry.vertices.size());
    hash = Fnv(hash, geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3));
    return Fnv(hash, geometry.indices.data(), geometry.indices.size() * sizeof(int));
}

std::filesystem::path LayerFile(const std::filesystem::path& folder, uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(key));
    return folder / kSubfolder / name;
}

bool LoadLayers(const std::filesystem::path& file, NavLayers& out) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(file, bytes))
        return false;
    // The magic leads; the hash of all before it ends the file.
    uint64_t stored = 0;
    if (bytes.size() < sizeof kMagic + sizeof stored)
        return false;
    const size_t body = bytes.size() - sizeof stored;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
        Fnv(kFnvOffset, bytes.data(), body) != stored)
        return false;
    Reader reader(bytes.data() + sizeof kMagic, body - sizeof kMagic);
    if (ReadLayers(reader, out))
        return true;
    out = NavLayers{};
    return false;
}

void StoreLayers(const std::filesystem::path& file, const NavLayers& layers) {
    std::vector<unsigned char> bytes(std::begin(kMagic), std::end(kMagic));
    Put(bytes, layers.origin);
    Put(bytes, layers.tileWorldSize);
    Put(bytes, layers.tilesX);
    Put(bytes, layers.tilesZ);
    Put(bytes, static_cast<uint32_t>(layers.layers.size()));
    for (const auto& [data, size] : layers.layers) {
        Put(bytes, static_cast<int32_t>(size));
        bytes.insert(bytes.end(), data.get(), data.get() + size);
    }
    Put(bytes, Fnv(kFnvOffset, bytes.data(), bytes.size()));

    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
        std::filesystem::remove(temporary, error);
}

bool CachedNavLayers(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
                     dtTileCacheCompressor& compressor, NavLayers& out, std::string& error) {
    const std::filesystem::path& folder = LayerCacheFolder();
    if (folder.empty())
        return BuildNavLayers(geometry, config, compressor, out, error);
    const uint64_t key = LayerKey(geometry, config);
    const std::filesystem::path file = LayerFile(folder, key);
    if (LoadLayers(file, out))
        return true;
    if (!BuildNavLayers(geometry, config, compressor, out, error))
        return false;
    StoreLayers(file, out);
    return true;
}

}  // namespace engine::nav
