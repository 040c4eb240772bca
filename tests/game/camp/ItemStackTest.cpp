// The layout of piles and rows: cells along local z, columns along local x, layers upward.
#include "game/camp/ItemStack.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

using engine::Vec3;

namespace {

// Compares by component with a small tolerance, because rotated positions carry rounding errors
// that exact equality would reject.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// One expected placement: cell holds the column in x, the layer in y and the cell along the column
// in z.
struct LayoutCase {
    int id;
    glm::ivec3 cell;
    Vec3 local;
};

class ItemStackLayout : public TestWorld, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ItemStackLayout, TwoColumnsOfThreeCells) {
    auto& stack = engine::GameObject::Create("Stack").AddComponent<ItemStack>();
    stack.SetSize({2, 3});
    EXPECT_EQ(stack.GetCell(GetParam().id), GetParam().cell);
    ExpectNear(stack.GetLocalPosition(GetParam().id), GetParam().local);
}

// With 2 columns of 3 cells a layer holds 6 items. Id 11 is 11 / 6 = layer 1 with 5 left, then 5 /
// 3 = column 1 with 2 left, so cell 2. The layer is centred on the origin: x is 1 - 0.5 = 0.5 and
// z is 2 - 1 = 1, while y starts at 0 and grows upward.
INSTANTIATE_TEST_SUITE_P(Items, ItemStackLayout,
                         ::testing::Values(LayoutCase{0, {0, 0, 0}, {-0.5f, 0, -1}},
                                           LayoutCase{2, {0, 0, 2}, {-0.5f, 0, 1}},
                                           LayoutCase{3, {1, 0, 0}, {0.5f, 0, -1}},
                                           LayoutCase{6, {0, 1, 0}, {-0.5f, 1, -1}},
                                           LayoutCase{11, {1, 1, 2}, {0.5f, 1, 1}}));

class ItemStackTest : public TestWorld {};

TEST_F(ItemStackTest, WorldPoseTurnsWithTheStackButIgnoresItsScale) {
    auto& go = engine::GameObject::Create("Stack");
    go.GetTransform().SetPosition({10, 0, 5});
    go.GetTransform().SetEulerAngles({0, 90, 0});
    // If the scale leaked in, item 2 would sit at y = 3 instead of 2 * 0.5 = 1.
    go.GetTransform().SetLocalScale(Vec3(3));
    auto& stack = go.AddComponent<ItemStack>();
    stack.SetSpace({1, 0.5f, 2});
    stack.SetRotation({0, 45, 0});
    Vec3 position;
    engine::Quat rotation;
    stack.GetPosition(2, position, rotation);
    // One column of one cell: item 2 is two layers up.
    ExpectNear(position, {10, 1, 5});
    // The overload with Euler angles adds the stack's yaw and the item's own: 90 + 45 = 135.
    Vec3 euler;
    stack.GetPosition(2, position, euler);
    EXPECT_NEAR(euler.y, 135, 1e-3f);

    // Two cells spaced 2 apart lie at -1 and +1 around the centre, so item 1 is one unit from the
    // stack.
    stack.SetSize({1, 2});
    stack.GetPosition(1, position, rotation);
    // The second cell runs along the stack's local z, which faces world +x.
    ExpectNear(position, {11, 0, 5});
}

TEST_F(ItemStackTest, SizeZeroLogsOnceAndUsesOne) {
    auto& go = engine::GameObject::Create("Stack");
    // Kept inactive until the size is set, so that the check made on waking already sees the zero.
    go.SetActive(false);
    auto& stack = go.AddComponent<ItemStack>();
    stack.SetSize({0, 3});
    go.SetActive(true);
    EXPECT_EQ(errorLines.size(), 1u);
    EXPECT_EQ(stack.Size(), glm::ivec2(1, 3));
    // With the size corrected to 1 x 3, id 4 is layer 1, middle cell, which is centred on z = 0.
    ExpectNear(stack.GetLocalPosition(4), {0, 1, 0});
}

}  // namespace
