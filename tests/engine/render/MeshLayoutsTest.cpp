/*
 * Checks the two vertex layouts built from a mesh: one that shares corners between flat-shaded
 * triangles, and one for the outline hull. Each parameterised test runs once per shape name, and
 * Shape builds the mesh for it. The layouts are compared with that mesh index by index, so both
 * must keep its triangles in the same order.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/render/MeshShapes.h"
#include "engine/render/detail/MeshLayouts.h"

using engine::FlatLayout;
using engine::HullLayout;
using engine::MeshShapes;
using engine::Vec2;
using engine::Vec3;

namespace {

class Layouts : public ::testing::TestWithParam<const char*> {
protected:
    // The three sides differ, so a layout that mixed up axes would not match.
    std::shared_ptr<const engine::Mesh> Shape() const {
        return MeshShapes::Named(GetParam(), Vec3(1.2f, 2.0f, 0.8f));
    }
};

// The layout's triangle, turned so that it starts where the mesh's does; -1 when no turn of it
// has the mesh triangle's corners (positions and uvs) in order.
int Turn(const engine::Mesh& mesh, const engine::MeshLayout<engine::ShadedVertex>& layout,
         size_t first) {
    // Turning a triangle keeps its winding. If the mesh has A, B, C and the layout C, A, B, the
    // answer is 1; the mirrored A, C, B matches no turn and gives -1. Equality is exact because
    // the layout must carry the mesh's values over unchanged.
    for (int turn = 0; turn < 3; ++turn) {
        bool same = true;
        for (int k = 0; k < 3; ++k) {
            const uint32_t original = mesh.Indices()[first + k];
            const engine::ShadedVertex& v = layout.vertices[layout.indices[first + (k + turn) % 3]];
            same = same && v.position == mesh.Positions()[original] && v.uv == mesh.Uvs()[original];
        }
        if (same)
            return turn;
    }
    return -1;
}

TEST_P(Layouts, FlatLayoutDrawsEveryTriangleWithItsNormalOnTheLastCorner) {
    auto mesh = Shape();
    ASSERT_NE(mesh, nullptr);
    auto layout = FlatLayout(*mesh);
    ASSERT_EQ(layout.indices.size(), mesh->Indices().size());
    for (size_t t = 0; t < mesh->Indices().size(); t += 3) {
        EXPECT_GE(Turn(*mesh, layout, t), 0) << "triangle " << t / 3;
        // The mesh repeats the face's normal on its corners, so the first corner's will do. In the
        // layout only the last corner has to carry it, since the other corners may be shared with
        // faces that point elsewhere.
        const Vec3 face = mesh->Normals()[mesh->Indices()[t]];
        EXPECT_EQ(layout.vertices[layout.indices[t + 2]].normal, face) << "triangle " << t / 3;
    }
    EXPECT_LT(layout.vertices.size(), mesh->Positions().size()) << "corners are shared";
}

TEST_P(Layouts, HullLayoutHasOneVertexPerPositionPushedOutwards) {
    auto mesh = Shape();
    ASSERT_NE(mesh, nullptr);
    auto hull = HullLayout(*mesh);
    // The mesh has several vertices at one place when faces with different normals meet there.
    // Using positions as keys folds these together, so the map's size is the number of vertices
    // the hull should have.
    std::map<std::tuple<float, float, float>, int> positions;
    for (const Vec3& p : mesh->Positions())
        ++positions[{p.x, p.y, p.z}];
    EXPECT_EQ(hull.vertices.size(), positions.size());
    ASSERT_EQ(hull.indices.size(), mesh->Indices().size());
    for (size_t i = 0; i < hull.indices.size(); ++i)
        EXPECT_EQ(hull.vertices[hull.indices[i]].position, mesh->Positions()[mesh->Indices()[i]]);
    // Every shape is convex around its centre: the push never points inwards.
    for (const engine::HullVertex& v : hull.vertices) {
        EXPECT_NEAR(glm::length(v.outlineNormal), 1.0f, 1e-5f);
        // Zero is allowed for the plane: its normal stands at right angles to every position in
        // it.
        EXPECT_GE(glm::dot(v.outlineNormal, v.position), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, Layouts,
                         ::testing::Values("box", "sphere", "capsule", "cylinder", "cone",
                                           "plane"));

// A box corner is pushed out across all three of its faces, so the hull's edges stay closed.
TEST(Layouts, BoxCornersArePushedOutOfAllThreeFaces) {
    auto hull = HullLayout(*MeshShapes::Named("box", Vec3(2)));
    ASSERT_EQ(hull.vertices.size(), 8u);
    // The corners lie at 1 or -1 on each axis. An even push is about 0.58 per axis, well above
    // 0.3, while a single face's normal would give 0 on two of them.
    for (const engine::HullVertex& v : hull.vertices) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_GT(v.outlineNormal[axis] * v.position[axis], 0.3f) << "axis " << axis;
    }
}

}  // namespace
