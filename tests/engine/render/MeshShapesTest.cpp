/*
 * Checks the named shapes and the building of custom meshes. Each shape must fill the size asked
 * for, sit centred on the origin and have faces that point outwards both by winding and by normal.
 * The remaining tests cover the sharing of equal meshes and the null returned for an unknown name
 * or unusable lists, which callers have to check for.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshShapes.h"

using engine::Mesh;
using engine::MeshShapes;
using engine::Vec3;

namespace {

struct ShapeCase {
    const char* name;
    Vec3 size;
    // Equal to `size` except for the plane, which ignores the height: {4, 9, 2} fills {4, 0, 2}.
    Vec3 boundsSize;  // what the shape fills
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

constexpr float kRounding = 1e-6f;

TEST_P(Shapes, FillTheirSizeCentredWithOutwardFaces) {
    const ShapeCase& c = GetParam();
    auto mesh = MeshShapes::Named(c.name, c.size);
    ASSERT_NE(mesh, nullptr);
    // Without this, a mesh with no triangles would pass the loop below unchecked.
    ASSERT_GT(mesh->TriangleCount(), 0u);
    EXPECT_NEAR(glm::length(mesh->LocalBounds().center), 0.0f, 1e-4f);
    Vec3 size = mesh->LocalBounds().Size();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(size[axis], c.boundsSize[axis], 1e-4f) << axis;

    const auto& p = mesh->Positions();
    const auto& n = mesh->Normals();
    const auto& idx = mesh->Indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vec3 a = p[idx[i]], b = p[idx[i + 1]], d = p[idx[i + 2]];
        // The cross product points to the side from which the corners run in order, and its length
        // is twice the triangle's area. For a shape around the origin, a positive dot product with
        // the centroid means facing outwards. The plane's centroids lie in the plane itself, which
        // would always give 0, so it must face up instead.
        Vec3 winding = glm::cross(b - a, d - a);
        Vec3 centroid = (a + b + d) / 3.0f;
        // The front (by winding) faces away from the middle, and the normal agrees with it. A
        // pole's sliver triangles have next to no area: their `away` is rounding, of either sign
        // where multiply-adds are fused (arm64), while a face turned inwards is far below.
        float away = std::string(c.name) == "plane" ? winding.y : glm::dot(winding, centroid);
        EXPECT_GT(away, -kRounding) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(n[idx[i]], winding), 0) << "triangle " << i / 3;
        EXPECT_NEAR(glm::length(n[idx[i]]), 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, Shapes,
                         ::testing::Values(ShapeCase{"box", {1, 2, 3}, {1, 2, 3}},
                                           ShapeCase{"sphere", {2, 2, 2}, {2, 2, 2}},
                                           ShapeCase{"cylinder", {1, 3, 1}, {1, 3, 1}},
                                           ShapeCase{"capsule", {1, 3, 1}, {1, 3, 1}},
                                           ShapeCase{"cone", {2, 1, 2}, {2, 1, 2}},
                                           ShapeCase{"plane", {4, 9, 2}, {4, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshShapes, EqualNameAndSizeShareOneMesh) {
    auto a = MeshShapes::Named("box", {1, 1, 1});
    auto b = MeshShapes::Named("box", {1, 1, 1});
    auto c = MeshShapes::Named("box", {1, 2, 1});
    // The pointers are compared, not the contents. `a` is still held when `b` is asked for, so
    // this says nothing about a mesh that everyone has let go of.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(MeshShapes::Named("bxo", {1, 1, 1}), nullptr);
}

TEST(Mesh, CustomTrianglesAreFacetedAndBadListsRejected) {
    // One triangle of a fragment, given by shared corners.
    auto mesh = Mesh::Faceted({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2});
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->TriangleCount(), 1u);
    // The winding sets the normal: (0, 1, 0) crossed with (1, 0, 0) is (0, 0, -1).
    EXPECT_NEAR(mesh->Normals()[0].z, -1.0f, 1e-5f);
    EXPECT_EQ(mesh->LocalBounds().Max(), Vec3(1, 1, 0));

    // Rejected in turn: index 3 with only three positions, two indices that make no whole
    // triangle, and a list of one entry beside three positions.
    EXPECT_EQ(Mesh::Faceted({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 3}), nullptr);
    EXPECT_EQ(Mesh::Faceted({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1}), nullptr);
    EXPECT_EQ(Mesh::Create({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}}, {}, {0, 1, 2}), nullptr);
}

}  // namespace
