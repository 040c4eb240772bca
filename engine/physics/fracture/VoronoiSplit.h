#pragma once
// Voronoi split of a convex piece: random seeds inside it, each keeping the part of the piece
// nearer to it than to any other seed. The cells fill the piece without overlapping.
#include <vector>

#include "engine/physics/fracture/ConvexPiece.h"

namespace engine::detail {

// Up to `count` cells (one, the piece itself, for a count of 1 or less); cells with next to no
// volume are left out. Seeds come from engine::Random, so a seeded run splits alike.
std::vector<ConvexPiece> SplitIntoCells(const ConvexPiece& piece, int count);

}  // namespace engine::detail
