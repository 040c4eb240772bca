#pragma once
// Engine-private: one built navigation mesh with its tile cache, which carves obstacles by
// rebuilding only the tiles they touch, and a query object for point and path look-ups.
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/detail/NavDetour.h"

namespace engine {
struct NavMeshGeometry;
}

namespace engine::nav {

// A carving obstacle in world space, before it is widened by the agent radius.
struct CarveShape {
    bool box = true;
    Vec3 center{0};          // the middle of the box or cylinder
    Vec3 halfExtents{0.5f};  // box
    float yaw = 0;           // box, radians about +Y
    float radius = 0.5f;     // cylinder
    float height = 2;        // cylinder
};

// Poly flags carry one bit per area so an area mask filters polygons directly.
inline unsigned short AreaFlags(int areaMask) {
    return static_cast<unsigned short>(areaMask);
}

class NavWorld {
public:
    // Null with `error` when the geometry cannot be built.
    static std::unique_ptr<NavWorld> Build(const NavMeshGeometry& geometry,
                                           const NavMeshBuildConfig& config, std::string& error);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    const NavMeshBuildConfig& Config() const { return _config; }
    dtNavMesh& Mesh() { return *_mesh; }
    dtNavMeshQuery& Query() { return *_query; }

    // Nearest mesh point to `p` inside the box of `halfExtents` around it.
    bool Nearest(const Vec3& p, const Vec3& halfExtents, const dtQueryFilter& filter,
                 dtPolyRef& ref, Vec3& point) const;
    bool Sample(const Vec3& source, float maxDistance, int areaMask, NavMeshHit& hit) const;
    bool Path(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const;

    // 0 when the cache cannot take the request this frame (queue or slots full): try again.
    dtObstacleRef AddCarve(const CarveShape& shape);
    // False when the request queue is full this frame: try again.
    bool RemoveCarve(dtObstacleRef ref);
    // Rebuilds tiles touched by carving changes, a bounded number per call.
    void UpdateTiles();

private:
    explicit NavWorld(const NavMeshBuildConfig& config) : _config(config) {}
    bool Init(const NavMeshGeometry& geometry, std::string& error);

    struct PlainCompressor final : dtTileCacheCompressor {
        int maxCompressedSize(const int bufferSize) override { return bufferSize; }
        dtStatus compress(const unsigned char* buffer, const int bufferSize,
                          unsigned char* compressed, const int maxCompressedSize,
                          int* compressedSize) override;
        dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                            unsigned char* buffer, const int maxBufferSize,
                            int* bufferSize) override;
    };
    struct WalkableFlags final : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                     unsigned short* polyFlags) override;
    };

    NavMeshBuildConfig _config;
    // The cache keeps pointers to these three: they are declared first so they outlive it.
    dtTileCacheAlloc _alloc;
    PlainCompressor _compressor;
    WalkableFlags _process;
    Owned<dtNavMesh> _mesh;
    Owned<dtTileCache> _cache;
    Owned<dtNavMeshQuery> _query;
};

}  // namespace engine::nav
