/*
 * Checks how a civilians' path collects its points, answers lookups by index and marks its finish.
 * Paths are built in code under an inactive parent or loaded from scene text, since a path gathers
 * its points when it wakes and the points must exist by then. A lookup returns the position and
 * fills in the radius and a flag for the last point, clamping indexes outside the range. The
 * remaining cases cover the circle spawned at the finish, the walking order and a path with no
 * points.
 */
#include "game/civilians/CiviliansPath.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/civilians/PathPoint.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class CiviliansPathTest : public RaidWorld {
protected:
    // A live path whose points are made in code before the path wakes up.
    CiviliansPath& MakePath(const std::vector<engine::Vec3>& points, float lastRadius = 1) {
        auto& path = engine::GameObject::Create("Path");
        // Inactive while the points are added. An active object would wake the path inside
        // AddComponent, and it would find points missing or without their final radius.
        path.SetActive(false);
        for (size_t i = 0; i < points.size(); ++i) {
            auto& marker =
                engine::GameObject::Create("Point " + std::to_string(i), &path.GetTransform());
            // A world position, so the expected values hold whatever the parent's transform is.
            marker.GetTransform().SetPosition(points[i]);
            auto& point = marker.AddComponent<PathPoint>();
            // Just the last point gets the given radius; the others keep the default of 1 that the
            // clamping cases expect.
            if (i + 1 == points.size())
                point.SetRadius(lastRadius);
        }
        auto& component = path.AddComponent<CiviliansPath>();
        path.SetActive(true);
        return component;
    }

    std::vector<engine::GameObject*> FinishCircles() {
        std::vector<engine::GameObject*> circles;
        for (const auto& root : runtime.ActiveScene().Roots()) {
            // Searches scene roots alone, so a circle parented to the path would not be found.
            if (root->Name() == "Finish Circle(Clone)")
                circles.push_back(root.get());
        }
        return circles;
    }
};

TEST_F(CiviliansPathTest, GetPositionClampsAndMarksTheLastPoint) {
    CiviliansPath& path = MakePath({{0, 0, 0}, {0, 0, 5}, {3, 0, 9}}, 2.5f);
    EXPECT_EQ(CiviliansPath::Instance(), &path);
    struct Case {
        int pointId;
        engine::Vec3 position;
        float radius;
        bool last;
    };
    // With three points the valid indexes are 0 to 2. Index -3 falls back to point 0 and is not
    // last, while 3 and 99 give point 2 with its radius 2.5 and the last flag.
    const std::vector<Case> cases = {
        {-3, {0, 0, 0}, 1, false},  {0, {0, 0, 0}, 1, false},   {1, {0, 0, 5}, 1, false},
        {2, {3, 0, 9}, 2.5f, true}, {3, {3, 0, 9}, 2.5f, true}, {99, {3, 0, 9}, 2.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointId);
        float radius = -1;
        // Starts as the opposite of the expected value, and the radius as -1, so a lookup that
        // forgets to write its outputs fails.
        bool last = !c.last;
        EXPECT_EQ(path.GetPosition(c.pointId, radius, last), c.position);
        EXPECT_FLOAT_EQ(radius, c.radius);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(CiviliansPathTest, OnePointIsFirstAndLast) {
    // Index 0 is both ends here, and the last flag has to win.
    CiviliansPath& path = MakePath({{4, 0, 4}});
    float radius = 0;
    bool last = false;
    EXPECT_EQ(path.GetPosition(0, radius, last), (engine::Vec3{4, 0, 4}));
    EXPECT_TRUE(last);
}

TEST_F(CiviliansPathTest, FinishCircleSitsOnTheLastPointScaledByItsRadius) {
    MakePath({{0, 0, 0}, {2, 0, 7}}, 3);
    auto circles = FinishCircles();
    ASSERT_EQ(circles.size(), 1u);
    const engine::Transform& circle = circles[0]->GetTransform();
    EXPECT_EQ(circle.Parent(), nullptr);
    EXPECT_EQ(circle.Position(), (engine::Vec3{2, 0, 7}));
    // The radius stretches the circle on x and z, while its height stays 1.
    EXPECT_EQ(circle.LocalScale(), (engine::Vec3{3, 1, 3}));
}

TEST_F(CiviliansPathTest, WalkingOrderIsTheHierarchyOfActivePoints) {
    // Path: A, B (with child B1), C inactive (with child C1), D.
    LoadSceneText(R"({"objects": [{"name": "Path", "components": [{"type": "CiviliansPath"}],
      "children": [
        {"name": "A", "position": [0, 0, 1], "components": [{"type": "PathPoint"}]},
        {"name": "B", "position": [0, 0, 2], "components": [{"type": "PathPoint"}],
         "children": [{"name": "B1", "position": [0, 0, 1], "components": [{"type": "PathPoint"}]}]},
        {"name": "C", "active": false, "position": [0, 0, 4], "components": [{"type": "PathPoint"}],
         "children": [{"name": "C1", "components": [{"type": "PathPoint"}]}]},
        {"name": "D", "position": [0, 0, 5], "components": [{"type": "PathPoint"}]}]}]})");
    CiviliansPath& path = *CiviliansPath::Instance();
    // Six points exist, but C is inactive and takes its child C1 out with it, which leaves four.
    ASSERT_EQ(path.PointCount(), 4);
    std::vector<float> order;
    for (int i = 0; i < path.PointCount(); ++i) {
        float radius = 0;
        bool last = false;
        order.push_back(path.GetPosition(i, radius, last).z);
    }
    // Depth first, parent before child: A at 1, B at 2, B1 at 2 + 1 = 3, then D at 5. Visiting by
    // level would put D before B1.
    EXPECT_EQ(order, (std::vector<float>{1, 2, 3, 5}));
}

TEST_F(CiviliansPathTest, PathWithoutPointsIsReportedAndHoldsCollectorsInPlace) {
    auto& object = engine::GameObject::Create("Empty Path");
    object.GetTransform().SetPosition({1, 0, 2});
    // The object is active, so the path wakes inside this call and the message is logged before a
    // frame is stepped.
    CiviliansPath& path = object.AddComponent<CiviliansPath>();
    EXPECT_TRUE(LogHas("CiviliansPath 'Empty Path' has no path points"));
    EXPECT_TRUE(FinishCircles().empty());
    float radius = 5;
    bool last = false;
    // The fallback is the path's own position with radius 0 and the last flag set, so a collector
    // asking for a target gets a finish rather than an invalid index.
    EXPECT_EQ(path.GetPosition(0, radius, last), (engine::Vec3{1, 0, 2}));
    EXPECT_EQ(radius, 0);
    EXPECT_TRUE(last);
}

}  // namespace
