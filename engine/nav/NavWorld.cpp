/*
 * Turns triangles into a tiled Detour mesh, answers nearest-point and path queries on it, and cuts
 * obstacles into it through a Detour tile cache. Init takes the layers from the disk cache or
 * builds them, sizes the tile cache and mesh alike, and stores the layers before it makes polygons
 * from them. AddCarve and RemoveCarve only queue requests, which reach the mesh through
 * UpdateTiles. Area n is stored as polygon flag bit n, which the query filters test.
 */
#include "engine/nav/detail/NavWorld.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <array>
#include <cstring>

#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/detail/NavLayerBuilder.h"
#include "engine/nav/detail/NavLayerCache.h"

namespace engine::nav {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxCarves = 1024;
constexpr float kMaxSimplificationError = 1.3f;
// Detour packs tile, polygon and salt into 32 bits and needs at least 10 salt bits.
constexpr unsigned kTileAndPolyBits = 22;
// At 14 tile bits, 8 of the 22 are left for polygons: 16384 tiles of up to 256 polygons each.
constexpr unsigned kMaxTileBits = 14;
// Tile rebuilds per frame: one carve change touches a few tiles, so this clears a frame's worth
// at once while a burst cannot stall one frame.
constexpr int kMaxTileUpdatesPerFrame = 32;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxPathCorners = 256;
// How far from the mesh path ends may be.
const Vec3 kPathEndReach{2, 4, 2};

}  // namespace

// The tile cache asks for a compressor; this one only copies and reports the size. Input larger
// than the target buffer fails before any byte is written.
dtStatus NavWorld::PlainCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                             unsigned char* compressed, const int maxCompressedSize,
                                             int* compressedSize) {
    if (bufferSize > maxCompressedSize)
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavWorld::PlainCompressor::decompress(const unsigned char* compressed,
                                               const int compressedSize, unsigned char* buffer,
                                               const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize)
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Runs for each tile the cache builds, again after a carve too. The area is remapped before the
// shift: Detour's walkable value is 63, too far to shift a 32-bit value, while area 0 becomes flag
// 1.
void NavWorld::WalkableFlags::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                      unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA)
            polyAreas[i] = NavMesh::kWalkableArea;
        polyFlags[i] = static_cast<unsigned short>(1u << polyAreas[i]);
    }
}

NavWorld::~NavWorld() = default;

std::unique_ptr<NavWorld> NavWorld::Build(const NavMeshGeometry& geometry,
                                          const NavMeshBuildConfig& config, std::string& error) {
    std::unique_ptr<NavWorld> world(new NavWorld(config));
    if (!world->Init(geometry, error))
        return nullptr;
    return world;
}

bool NavWorld::Init(const NavMeshGeometry& geometry, std::string& error) {
    NavLayers layers;
    const NavLayerCache cache(NavLayerCache::Folder());
    if (!cache.Read(geometry, _config, layers)) {
        if (!BuildNavLayers(geometry, _config, _compressor, layers, error))
            return false;
        cache.Write(geometry, _config, layers);
    }
    // Counts layers, not grid cells, since a cell with floors above each other holds several. For
    // 300 layers the next power of two is 512, so tileBits is 9, maxTiles 512 and maxPolys 1 << 13
    // = 8192.
    const unsigned layerCount = static_cast<unsigned>(std::max<size_t>(1, layers.layers.size()));
    const unsigned tileBits = dtIlog2(dtNextPow2(layerCount));
    if (tileBits > kMaxTileBits) {
        error = "the walkable area has too many tiles; raise _tileSize";
        return false;
    }
    dtTileCacheParams cacheParams{};
    rcVcopy(cacheParams.orig, layers.origin);
    cacheParams.cs = _config.cellSize;
    cacheParams.ch = _config.cellHeight;
    cacheParams.width = cacheParams.height = _config.tileSize;
    cacheParams.walkableHeight = _config.agentHeight;
    cacheParams.walkableRadius = _config.agentRadius;
    cacheParams.walkableClimb = _config.maxClimb;
    cacheParams.maxSimplificationError = kMaxSimplificationError;
    cacheParams.maxTiles = 1 << tileBits;
    cacheParams.maxObstacles = kMaxCarves;

    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, layers.origin);
    meshParams.tileWidth = meshParams.tileHeight = layers.tileWorldSize;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (kTileAndPolyBits - tileBits);

    _cache.reset(dtAllocTileCache());
    _mesh.reset(dtAllocNavMesh());
    _query.reset(dtAllocNavMeshQuery());
    // The cache keeps pointers to _alloc, _compressor and _process, and the query keeps one to the
    // mesh, so those must stay in place while they are used.
    if (!_cache || !_mesh || !_query ||
        dtStatusFailed(_cache->init(&cacheParams, &_alloc, &_compressor, &_process)) ||
        dtStatusFailed(_mesh->init(&meshParams)) ||
        dtStatusFailed(_query->init(_mesh.get(), kQueryNodes))) {
        error = "could not set up the navigation mesh";
        return false;
    }
    for (auto& [data, size] : layers.layers) {
        // On failure the cache has not taken the buffer, so it stays with `layers`; releasing it
        // before the check would leak it.
        if (dtStatusFailed(
                _cache->addTile(data.get(), size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            error = "could not store a tile layer";
            return false;
        }
        data.release();  // the cache owns it now
    }
    for (int tz = 0; tz < layers.tilesZ; ++tz) {
        for (int tx = 0; tx < layers.tilesX; ++tx) {
            if (dtStatusFailed(_cache->buildNavMeshTilesAt(tx, tz, _mesh.get()))) {
                error = "could not build the polygons of tile (" + std::to_string(tx) + ", " +
                        std::to_string(tz) + ")";
                return false;
            }
        }
    }
    return true;
}

bool NavWorld::Nearest(const Vec3& p, const Vec3& halfExtents, const dtQueryFilter& filter,
                       dtPolyRef& ref, Vec3& point) const {
    float center[3], extents[3], nearest[3];
    Store(p, center);
    Store(halfExtents, extents);
    ref = 0;
    // Detour reports success with a zero ref when the box holds no accepted polygon, so both are
    // tested.
    if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) {
        return false;
    }
    point = ToVec3(nearest);
    return true;
}

bool NavWorld::Sample(const Vec3& source, float maxDistance, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtQueryFilter filter;
    filter.setIncludeFlags(AreaFlags(areaMask));
    // Written as a negation so that NaN is refused along with negative distances; 0 is allowed.
    if (!(maxDistance >= 0) || filter.getIncludeFlags() == 0)
        return false;
    dtPolyRef ref = 0;
    Vec3 point;
    if (!Nearest(source, Vec3(maxDistance), filter, ref, point))
        return false;
    // The search box reaches further than `maxDistance` along its diagonals.
    float distance = math::Distance(source, point);
    // With maxDistance 1, a point offset by (1, 1, 0) lies inside the box but about 1.41 away, so
    // it is refused.
    if (distance > maxDistance)
        return false;
    unsigned char area = 0;
    _mesh->getPolyArea(ref, &area);
    hit.position = point;
    hit.distance = distance;
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavWorld::Path(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const {
    path = NavMeshPath{};
    dtQueryFilter filter;
    filter.setIncludeFlags(AreaFlags(areaMask));
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!Nearest(from, kPathEndReach, filter, startRef, start) ||
        !Nearest(to, kPathEndReach, filter, endRef, end)) {
        return false;
    }
    float s[3], e[3];
    Store(start, s);
    Store(end, e);
    std::array<dtPolyRef, kMaxPathPolys> polys;
    int polyCount = 0;
    // When the target cannot be reached, Detour returns the route to the polygon closest to it,
    // and a route over kMaxPathPolys is cut at its far end; both then end on a polygon other than
    // endRef and count as partial.
    _query->findPath(startRef, endRef, s, e, &filter, polys.data(), &polyCount, kMaxPathPolys);
    if (polyCount == 0)
        return false;
    const bool partial = polys[polyCount - 1] != endRef;
    if (partial) {
        float reachable[3];
        if (dtStatusSucceed(
                _query->closestPointOnPoly(polys[polyCount - 1], e, reachable, nullptr))) {
            rcVcopy(e, reachable);
        }
    }
    std::array<float, kMaxPathCorners * 3> corners;
    int cornerCount = 0;
    _query->findStraightPath(s, e, polys.data(), polyCount, corners.data(), nullptr, nullptr,
                             &cornerCount, kMaxPathCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVec3(&corners[i * 3]));
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

dtObstacleRef NavWorld::AddCarve(const CarveShape& shape) {
    // Carving marks cells, it does not erode: widen by the agent radius so agents keep clear
    // as they do of walls, and reach below by a step so ground just under the shape is cut.
    const float r = _config.agentRadius;
    const float below = _config.maxClimb;
    dtObstacleRef ref = 0;
    if (shape.box) {
        // Half the step goes into the half height and half lowers the center, so the top stays
        // put: with maxClimb 0.4 both are 0.2 and the bottom drops by 0.4.
        Vec3 half = shape.halfExtents + Vec3(r, 0.5f * below, r);
        float center[3], extents[3];
        Store(shape.center - Vec3(0, 0.5f * below, 0), center);
        Store(half, extents);
        _cache->addBoxObstacle(center, extents, shape.yaw, &ref);
    } else {
        float bottom[3];
        // Detour places a cylinder by its bottom. Center y 1, height 2 and maxClimb 0.4 give
        // bottom -0.4 and height 2.4, so the top stays at 2.
        Store(shape.center - Vec3(0, 0.5f * shape.height + below, 0), bottom);
        _cache->addObstacle(bottom, shape.radius + r, shape.height + below, &ref);
    }
    // Still 0 when the cache refused the obstacle, as with a full request queue or all kMaxCarves
    // in use.
    return ref;
}

// False only for a full request queue, so the caller can try again later; other failures count as
// done.
bool NavWorld::RemoveCarve(dtObstacleRef ref) {
    dtStatus status = _cache->removeObstacle(ref);
    return !dtStatusFailed(status) || !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
}

void NavWorld::UpdateTiles() {
    // Each update rebuilds at most one tile. Work left after the last round stays queued in the
    // cache for the next call.
    for (int i = 0; i < kMaxTileUpdatesPerFrame; ++i) {
        bool upToDate = false;
        if (dtStatusFailed(_cache->update(0, _mesh.get(), &upToDate)) || upToDate)
            return;
    }
}

}  // namespace engine::nav
