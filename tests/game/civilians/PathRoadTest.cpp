// The road runs from the column's start through the path's points: one stretched piece a leg.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class PathRoadTest : public RaidWorld {};

TEST_F(PathRoadTest, LaysOnePieceALegFromTheColumnsStart) {
    LoadSceneText(R"({"objects": [
      {"name": "Collectors", "position": [0, 0, -10], "components": [{"type": "CollectorManager"}]},
      {"name": "Path", "components": [{"type": "CiviliansPath"},
        {"type": "PathRoad", "fields": {"_width": 2}}], "children": [
        {"name": "Point 1", "position": [0, 0, 0], "components": [{"type": "PathPoint"}]},
        {"name": "Point 2", "position": [6, 0, 8], "components": [{"type": "PathPoint"}]}]}
    ]})");
    StepFrames(1);
    engine::GameObject& path = Find("Path");
    ASSERT_EQ(path.ChildCount(), 4u);  // two points, two pieces

    const engine::Transform& first = path.Child(2).GetTransform();
    EXPECT_NEAR(first.Position().x, 0, 1e-4f);
    EXPECT_NEAR(first.Position().z, -5, 1e-4f);
    EXPECT_NEAR(first.LocalScale().x, 2, 1e-4f);
    EXPECT_NEAR(first.LocalScale().z, 10 + 2, 1e-4f);  // the leg and a width of overlap

    const engine::Transform& second = path.Child(3).GetTransform();
    EXPECT_NEAR(second.Position().x, 3, 1e-4f);
    EXPECT_NEAR(second.Position().z, 4, 1e-4f);
    EXPECT_NEAR(second.LocalScale().z, 10 + 2, 1e-4f);
    EXPECT_NEAR(second.Forward().x, 0.6f, 1e-4f);  // along the leg
    EXPECT_NEAR(second.Forward().z, 0.8f, 1e-4f);
}

}  // namespace
