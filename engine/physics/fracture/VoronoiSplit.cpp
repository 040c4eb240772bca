#include "engine/physics/fracture/VoronoiSplit.h"

#include "engine/core/Random.h"
#include "engine/render/Bounds.h"

namespace engine::detail {

namespace {

// Draws per seed before giving up on a thin piece.
constexpr int kSeedTries = 32;
// Cells smaller than this share of the piece are slivers not worth a body.
constexpr float kMinCellShare = 1e-3f;
// Seeds closer than this (world units) would cut along an undefined plane.
constexpr float kMinSeedGap = 1e-3f;

Bounds BoundsOf(const std::vector<Vec3>& points) {
    Bounds b{points.front(), Vec3(0)};
    for (const Vec3& p : points)
        b.Encapsulate(p);
    return b;
}

bool FarFromAll(const Vec3& p, const std::vector<Vec3>& seeds) {
    for (const Vec3& s : seeds) {
        if (math::Distance(p, s) < kMinSeedGap)
            return false;
    }
    return true;
}

std::vector<Vec3> SeedsInside(const ConvexPiece& piece, int count) {
    const Bounds box = BoundsOf(piece.Corners());
    std::vector<Vec3> seeds;
    for (int tries = 0; static_cast<int>(seeds.size()) < count && tries < count * kSeedTries;
         ++tries) {
        const Vec3 p =
            box.center + box.extents * Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                                            Random::Range(-1.0f, 1.0f));
        if (piece.Contains(p) && FarFromAll(p, seeds))
            seeds.push_back(p);
    }
    return seeds;
}

}  // namespace

std::vector<ConvexPiece> SplitIntoCells(const ConvexPiece& piece, int count) {
    const float volume = piece.Volume();
    if (piece.Empty() || volume <= 0)
        return {};
    const std::vector<Vec3> seeds = count > 1 ? SeedsInside(piece, count) : std::vector<Vec3>{};
    if (seeds.size() < 2)
        return {piece};
    std::vector<ConvexPiece> cells;
    for (size_t i = 0; i < seeds.size(); ++i) {
        ConvexPiece cell = piece;
        for (size_t j = 0; j < seeds.size() && !cell.Empty(); ++j) {
            if (j == i)
                continue;
            // The plane halfway between the two seeds; this cell keeps seed i's side.
            const Vec3 normal = math::Normalized(seeds[j] - seeds[i]);
            cell.Clip(normal, glm::dot(normal, (seeds[i] + seeds[j]) * 0.5f));
        }
        if (cell.Volume() > kMinCellShare * volume)
            cells.push_back(std::move(cell));
    }
    return cells;
}

}  // namespace engine::detail
