/*
 * Moves an object one frame at a time and checks which positions its trail keeps. A point is added
 * when the object has gone far enough while emitting, and is dropped once it is older than the
 * trail time. Points are held oldest first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestWorld.h"

using engine::TrailRenderer;
using engine::Vec3;

namespace {

class Trails : public TestWorld {
protected:
    TrailRenderer& trail = engine::GameObject::Create("Bullet").AddComponent<TrailRenderer>();

    void MoveAndStep(const Vec3& position) {
        // The position is set before the step, so that frame's update sees it.
        trail.GetTransform().SetPosition(position);
        StepFrames(1);
    }
};

TEST_F(Trails, RecordsPositionsFartherApartThanTheMinimumDistance) {
    MoveAndStep({0, 0, 0});
    MoveAndStep({0, 0, 0.05f});  // closer than 0.1: not recorded
    MoveAndStep({0, 0, 1});
    MoveAndStep({0, 0, 2});
    ASSERT_EQ(trail.Points().size(), 3u);
    EXPECT_EQ(trail.Points()[0].position, Vec3(0, 0, 0));
    EXPECT_EQ(trail.Points()[2].position, Vec3(0, 0, 2));
    EXPECT_LT(trail.Points()[0].time, trail.Points()[2].time);
}

TEST_F(Trails, PointsAgeOutAndEmittingOffStopsRecording) {
    // The ten moves take about 0.17 s, so no point has aged out when the last one is checked.
    trail.SetTime(0.5f);
    for (int i = 0; i < 10; ++i)
        MoveAndStep({0, 0, static_cast<float>(i)});
    trail.SetEmitting(false);
    MoveAndStep({0, 0, 50});
    EXPECT_EQ(trail.Points().back().position.z, 9);
    // Longer than the trail time, so every point expires even though emitting is off.
    StepSeconds(0.6f);
    EXPECT_TRUE(trail.Points().empty());
}

TEST_F(Trails, DeactivationClearsSoAPooledObjectStartsAfresh) {
    MoveAndStep({0, 0, 0});
    MoveAndStep({0, 0, 5});
    trail.GetGameObject().SetActive(false);
    // Moved while inactive: points kept from before would draw a streak from the old place to this
    // one.
    trail.GetTransform().SetPosition({100, 0, 0});
    trail.GetGameObject().SetActive(true);
    StepFrames(1);
    ASSERT_EQ(trail.Points().size(), 1u);
    EXPECT_EQ(trail.Points()[0].position, Vec3(100, 0, 0));
}

}  // namespace
