/*
 * Checks the convex solids used for fracture: building them from triangles, clipping them by a
 * plane and splitting them into cells. PieceOf turns a render mesh into a piece, and the tests
 * then compare volumes, centroids and corners with values known from geometry. The cell test
 * cannot know the single cells beforehand, so it checks what must hold for them together. Random
 * points stand in there for a full overlap test.
 */
#include "engine/physics/fracture/ConvexPiece.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/fracture/VoronoiSplit.h"
#include "engine/render/MeshShapes.h"

namespace {

using engine::Vec3;
using engine::detail::ConvexPiece;

// Expands the indexed mesh into a plain list with three corners per triangle, each moved by
// offset. The false says that the triangles are not mirrored.
ConvexPiece PieceOf(const engine::Mesh& mesh, const Vec3& offset = Vec3(0)) {
    std::vector<Vec3> corners;
    for (uint32_t index : mesh.Indices())
        corners.push_back(mesh.Positions()[index] + offset);
    return ConvexPiece::FromTriangles(corners, false);
}

ConvexPiece UnitCube() {
    return PieceOf(*engine::MeshShapes::Box(Vec3(1)));
}

// The corner (0.5, 0.5, 0.5) cut off at legs of kLeg along each edge: a tetrahedron less.
constexpr float kLeg = 0.1f * 1.7320508f;
// A plane 0.1 from the corner along the diagonal cuts each edge at 0.1 * sqrt(3), about 0.173. The
// tip's volume is leg cubed over 6, about 0.00087.
constexpr float kTip = kLeg * kLeg * kLeg / 6;
// The tip's centroid is a quarter leg in from the corner on each axis. The whole cube balances at
// the origin, so the rest shifts the opposite way by tip volume times that distance over the
// remaining volume, about 0.0004 per axis.
const Vec3 kCornerCutCentroid = -Vec3(kTip * (0.5f - kLeg / 4) / (1 - kTip));

struct ClipCase {
    const char* name;
    Vec3 normal;  // unit
    float offset;
    float volume;  // 0: nothing left
    Vec3 centroid;
};

// Clip keeps the points p with dot(normal, p) <= offset. Cutting the cube at x 0.25 leaves x from
// -0.5 to 0.25: volume 0.75, with its centre at -0.125. A plane that only touches a face either
// removes nothing or, facing the other way, everything.
TEST(ConvexPiece, ClippingACubeKeepsTheInnerSideClosed) {
    const float diagonal = 1.7320508f;
    const ClipCase cases[] = {
        {"nothing cut", {1, 0, 0}, 0.5f, 1, {0, 0, 0}},
        {"plane on a face", {-1, 0, 0}, 0.5f, 1, {0, 0, 0}},
        {"a quarter off", {1, 0, 0}, 0.25f, 0.75f, {-0.125f, 0, 0}},
        {"tilted half", Vec3(1, 1, 0) / 1.41421356f, 0, 0.5f, {-1.0f / 6, -1.0f / 6, 0}},
        {"a corner off", Vec3(1) / diagonal, 0.5f * diagonal - 0.1f, 1 - kTip, kCornerCutCentroid},
        {"all cut away", {0, 1, 0}, -0.5f, 0, {}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConvexPiece piece = UnitCube();
        piece.Clip(c.normal, c.offset);
        EXPECT_EQ(piece.Empty(), c.volume == 0);
        EXPECT_NEAR(piece.Volume(), c.volume, 1e-4f);
        // An empty piece has no centroid to compare.
        if (piece.Empty())
            continue;
        EXPECT_NEAR(engine::math::Distance(piece.Centroid(), c.centroid), 0, 1e-4f);
        for (const Vec3& p : piece.Corners())
            EXPECT_LE(glm::dot(c.normal, p), c.offset + 1e-4f);
    }
}

// Negating x reverses the winding of every triangle, which turns the signed volume of the 1 by 2
// by 3 box from 6 to -6. Passing true turns the triangles back.
TEST(ConvexPiece, MirroredTrianglesAreTurnedRoundToEncloseAVolume) {
    const auto mesh = engine::MeshShapes::Box(Vec3(1, 2, 3));
    std::vector<Vec3> mirrored;
    for (uint32_t index : mesh->Indices())
        mirrored.push_back(mesh->Positions()[index] * Vec3(-1, 1, 1));
    EXPECT_NEAR(ConvexPiece::FromTriangles(mirrored, true).Volume(), 6, 1e-4f);
    EXPECT_NEAR(ConvexPiece::FromTriangles(mirrored, false).Volume(), -6, 1e-4f);
}

struct SplitCase {
    const char* name;
    std::shared_ptr<const engine::Mesh> mesh;
    int count;
};

// Cells fill the piece: their volumes add up to it, every one lies inside it, and no point is
// inside two of them.
TEST(ConvexPiece, VoronoiCellsFillThePieceWithoutOverlapping) {
    // A fixed seed makes the cells and the probe points the same on each run.
    engine::Random::Seed(3);
    const SplitCase cases[] = {
        {"cube", engine::MeshShapes::Box(Vec3(1)), 8},
        {"long box", engine::MeshShapes::Box(Vec3(4, 1, 0.5f)), 12},
        {"ball", engine::MeshShapes::Sphere(Vec3(2)), 6},
        {"cylinder", engine::MeshShapes::Cylinder(Vec3(1, 3, 1)), 5},
        {"a single cell", engine::MeshShapes::Box(Vec3(1)), 1},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset keeps the piece away from the origin, so a result that holds only for centred
        // shapes would show up.
        const ConvexPiece whole = PieceOf(*c.mesh, Vec3(3, 1, -2));
        const auto cells = engine::detail::SplitIntoCells(whole, c.count);
        // The count is an upper limit: fewer cells may come back, but a request for more than one
        // must really split the piece.
        ASSERT_GE(cells.size(), c.count > 1 ? 2u : 1u);
        EXPECT_LE(static_cast<int>(cells.size()), std::max(c.count, 1));
        float sum = 0;
        for (const ConvexPiece& cell : cells) {
            sum += cell.Volume();
            EXPECT_GT(cell.Volume(), 0);
            for (const Vec3& p : cell.Corners()) {
                // Inside or on the whole piece: a corner pulled a little inwards is inside it.
                EXPECT_TRUE(whole.Contains(p + (whole.Centroid() - p) * 1e-3f));
            }
        }
        // The tolerance is relative, a thousandth of the volume, because the shapes differ in
        // size.
        EXPECT_NEAR(sum, whole.Volume(), 1e-3f * whole.Volume());
        for (int i = 0; i < 200; ++i) {
            const Vec3 probe = whole.Centroid() + engine::Random::InsideUnitSphere() * 0.5f;
            int holders = 0;
            for (const ConvexPiece& cell : cells)
                holders += cell.Contains(probe);
            // Zero holders is allowed, since a point up to 0.5 from the centre can lie outside a
            // thin shape such as the box 0.5 deep.
            EXPECT_LE(holders, 1);
        }
    }
}

}  // namespace
