/*
 * Turns walkable triangles into compressed tile cache layers, one square tile at a time. MakeGrid
 * runs first, since the bucketing and each tile's bounds depend on the grid it fills in.
 * BucketTriangles then lists the triangles near each tile, and BuildTile voxelises them with a
 * border, filters and erodes the result and splits it into layers, which StoreLayers appends to
 * the output. A failing step returns false with one line in `error`, and that ends the whole
 * build.
 */
#include "engine/nav/detail/NavLayerBuilder.h"

#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine::nav {

namespace {

// Cells around a tile that are voxelised too, so erosion and ledges at tile edges match.
constexpr int kExtraBorderCells = 3;
// The layer header keeps sizes and cell bounds in single bytes. MakeGrid tests the width with both
// borders against this, so the casts in StoreLayers cannot wrap.
constexpr int kMaxLayerCells = 255;
constexpr long kMaxTiles = 16384;
constexpr float kHeightBias = 0.01f;  // of a cell
// Recast reads the vertices as packed float triples.
static_assert(sizeof(Vec3) == 3 * sizeof(float));

// Filled once by MakeGrid and then only read; BuildTile changes its own copy of `cfg`.
struct TileGrid {
    rcConfig cfg{};  // common to every tile; bmin/bmax set per tile
    float origin[3] = {0, 0, 0};
    float tileWorld = 0;
    float borderWorld = 0;
    int tilesX = 0;
    int tilesZ = 0;
};

std::string TileName(int tx, int tz) {
    return "tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ")";
}

// Needs at least one vertex, whose position starts the bounds, and cell and tile sizes above zero,
// because it divides by them.
bool MakeGrid(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config, TileGrid& grid,
              std::string& error) {
    rcConfig& cfg = grid.cfg;
    cfg.cs = config.cellSize;
    cfg.ch = config.cellHeight;
    cfg.walkableSlopeAngle = config.maxSlope;
    // Height and radius round up and climb rounds down, so whole cells never make the agent
    // smaller or more able than configured. With cells 0.2 high, a height of 1.9 becomes 10 cells
    // and a climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(config.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(config.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(config.agentRadius / cfg.cs));
    cfg.tileSize = config.tileSize;
    cfg.borderSize = cfg.walkableRadius + kExtraBorderCells;
    // The border lies on both sides: 64 cells with a radius of 2 give a border of 5 and a width of
    // 74.
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    if (cfg.width > kMaxLayerCells) {
        error = "_tileSize plus twice the agent radius in cells exceeds 255 cells";
        return false;
    }
    Vec3 lo = geometry.vertices.front(), hi = lo;
    for (const Vec3& v : geometry.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Leaves room in the bounds for an agent standing on the highest vertex.
    hi.y += config.agentHeight;
    // Recast rounds surface heights up to whole cells from the origin, and float error can
    // push an exact multiple up by one: lift the origin a hair so heights authored as
    // multiples of the cell height (most are) come out exact.
    lo.y += kHeightBias * cfg.ch;
    Store(lo, grid.origin);
    grid.tileWorld = cfg.tileSize * cfg.cs;
    grid.borderWorld = cfg.borderSize * cfg.cs;
    // Counted in doubles so that a huge area is caught by the limit below before anything is cast
    // to int.
    double tilesX = std::ceil((hi.x - lo.x) / grid.tileWorld);
    double tilesZ = std::ceil((hi.z - lo.z) / grid.tileWorld);
    if (tilesX * tilesZ > kMaxTiles) {
        error = "the walkable area is too large for _cellSize and _tileSize";
        return false;
    }
    // Geometry with no extent along an axis gives zero tiles there, yet still needs one to hold
    // it.
    grid.tilesX = std::max(1, static_cast<int>(tilesX));
    grid.tilesZ = std::max(1, static_cast<int>(tilesZ));
    Store(lo, cfg.bmin);
    Store(hi, cfg.bmax);
    return true;
}

// Triangle indices per tile, by each triangle's bounds on the ground plane.
std::vector<std::vector<int>> BucketTriangles(const NavMeshGeometry& geometry,
                                              const TileGrid& grid) {
    // Row by row along x, the same index BuildNavLayers uses to read a bucket.
    std::vector<std::vector<int>> buckets(static_cast<size_t>(grid.tilesX) * grid.tilesZ);
    auto cell = [&](float world, float origin, int count) {
        int c = static_cast<int>(std::floor((world - origin) / grid.tileWorld));
        // Bounds widened by the border reach past the outer tiles, so they are pulled back to the
        // nearest one.
        return std::clamp(c, 0, count - 1);
    };
    for (size_t t = 0; t < geometry.TriangleCount(); ++t) {
        Vec3 lo = geometry.vertices[geometry.indices[t * 3]], hi = lo;
        for (int k = 1; k < 3; ++k) {
            lo = glm::min(lo, geometry.vertices[geometry.indices[t * 3 + k]]);
            hi = glm::max(hi, geometry.vertices[geometry.indices[t * 3 + k]]);
        }
        // A triangle goes to each tile whose bordered square its bounds touch. With tiles of 10
        // and a border of 1, one spanning 9.5 to 9.8 from the origin covers 8.5 to 10.8 and lands
        // in tiles 0 and 1.
        int x0 = cell(lo.x - grid.borderWorld, grid.origin[0], grid.tilesX);
        int x1 = cell(hi.x + grid.borderWorld, grid.origin[0], grid.tilesX);
        int z0 = cell(lo.z - grid.borderWorld, grid.origin[2], grid.tilesZ);
        int z1 = cell(hi.z + grid.borderWorld, grid.origin[2], grid.tilesZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                buckets[static_cast<size_t>(z) * grid.tilesX + x].push_back(static_cast<int>(t));
            }
        }
    }
    return buckets;
}

// A tile has several layers where walkable floors overlap, told apart by `tlayer`. Layers stored
// before a failure stay in `out`.
bool StoreLayers(const rcHeightfieldLayerSet& set, int tx, int tz,
                 dtTileCacheCompressor& compressor, NavLayers& out, std::string& error) {
    for (int i = 0; i < set.nlayers; ++i) {
        const rcHeightfieldLayer& layer = set.layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The tile cache counts tiles in x and y; its y runs along world z.
        header.ty = tz;
        header.tlayer = i;
        rcVcopy(header.bmin, layer.bmin);
        rcVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &size))) {
            error = "could not store a layer of " + TileName(tx, tz);
            return false;
        }
        // Takes ownership of the buffer that dtBuildTileCacheLayer allocated.
        out.layers.emplace_back(Owned<unsigned char>(data), size);
    }
    return true;
}

// Holds references only, so the geometry, areas and bucket must outlive the BuildTile call.
struct TileInput {
    const NavMeshGeometry& geometry;
    const std::vector<unsigned char>& areas;  // per triangle of the geometry
    const std::vector<int>& triangles;        // the tile's triangles
};

bool BuildTile(const TileInput& in, const TileGrid& grid, int tx, int tz,
               dtTileCacheCompressor& compressor, NavLayers& out, std::string& error) {
    rcConfig cfg = grid.cfg;
    // Only x and z are set per tile; the vertical bounds stay those of the whole grid, so cell
    // heights line up between neighbours. With tiles of 10 and a border of 1, tile 1 spans 9 to 21
    // from the origin.
    cfg.bmin[0] = grid.origin[0] + tx * grid.tileWorld - grid.borderWorld;
    cfg.bmin[2] = grid.origin[2] + tz * grid.tileWorld - grid.borderWorld;
    cfg.bmax[0] = grid.origin[0] + (tx + 1) * grid.tileWorld + grid.borderWorld;
    cfg.bmax[2] = grid.origin[2] + (tz + 1) * grid.tileWorld + grid.borderWorld;

    rcContext ctx(false);
    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        error = "out of memory voxelising " + TileName(tx, tz);
        return false;
    }
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(in.triangles.size() * 3);
    areas.reserve(in.triangles.size());
    // Copies the bucket's triangles into one packed list, with `areas` in step: entry i belongs to
    // the three indices from i * 3. The vertices are shared, so the indices need no remapping.
    for (int t : in.triangles) {
        tris.insert(tris.end(), in.geometry.indices.begin() + t * 3,
                    in.geometry.indices.begin() + t * 3 + 3);
        areas.push_back(in.areas[t]);
    }
    const auto* verts = reinterpret_cast<const float*>(in.geometry.vertices.data());
    const int vertCount = static_cast<int>(in.geometry.vertices.size());
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        error = "could not voxelise " + TileName(tx, tz);
        return false;
    }
    // The order matters: this filter can make spans walkable again, so it has to run before the
    // ledge filter, whose removals it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    Owned<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    // Each stage reads what the one before it wrote, and the first failure skips the rest. Erosion
    // comes before layering because layers copy the walkable areas; it keeps agent centres a
    // radius away from edges. Layering then leaves the border cells out.
    if (!compact || !layers ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
        !rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers)) {
        error = "could not build the walkable layers of " + TileName(tx, tz);
        return false;
    }
    return StoreLayers(*layers, tx, tz, compressor, out, error);
}

}  // namespace

// On failure `out` may already hold the grid values and the layers of earlier tiles, so it is
// usable only after true.
bool BuildNavLayers(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
                    dtTileCacheCompressor& compressor, NavLayers& out, std::string& error) {
    TileGrid grid;
    if (!MakeGrid(geometry, config, grid, error))
        return false;
    // This is the slightly lifted origin the tiles were cut from, not the raw minimum of the
    // vertices.
    rcVcopy(out.origin, grid.origin);
    out.tileWorldSize = grid.tileWorld;
    out.tilesX = grid.tilesX;
    out.tilesZ = grid.tilesZ;

    // Marking writes only the triangles within the slope limit, so the others must start out as
    // unwalkable.
    std::vector<unsigned char> areas(geometry.TriangleCount(), RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, config.maxSlope,
                            reinterpret_cast<const float*>(geometry.vertices.data()),
                            static_cast<int>(geometry.vertices.size()), geometry.indices.data(),
                            static_cast<int>(areas.size()), areas.data());
    const auto buckets = BucketTriangles(geometry, grid);
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            const auto& triangles = buckets[static_cast<size_t>(tz) * grid.tilesX + tx];
            // A tile with no triangles nearby gets no layers and is not an error.
            if (triangles.empty())
                continue;
            TileInput in{geometry, areas, triangles};
            if (!BuildTile(in, grid, tx, tz, compressor, out, error))
                return false;
        }
    }
    return true;
}

}  // namespace engine::nav
