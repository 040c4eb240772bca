// The hero levels' props stand clear of the blocks: a car or barrel sunk into a block hides from
// the player and the mace, and a car part pressed into one jitters awake for the whole raid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Barrel.h"
#include "game/world/DestroyableCar.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

using engine::Vec3;

class HeroLevelLayout : public RaidWorld, public ::testing::WithParamInterface<const char*> {
protected:
    // The centres of every car's body and moving parts and of every barrel.
    std::vector<Vec3> PropPoints() {
        std::vector<Vec3> points;
        const engine::Scene& scene = runtime.ActiveScene();
        for (const DestroyableCar* car : scene.FindObjectsOfType<DestroyableCar>(false)) {
            for (const engine::Rigidbody* body : car->GetComponentsInChildren<engine::Rigidbody>())
                points.push_back(body->GetTransform().Position());
            if (const auto* collider = car->GetComponent<engine::Collider>())
                points.push_back(collider->GetTransform().TransformPoint(collider->Shape().center));
        }
        for (const Barrel* barrel : scene.FindObjectsOfType<Barrel>(false)) {
            if (const auto* collider = barrel->GetComponent<engine::Collider>())
                points.push_back(collider->GetTransform().TransformPoint(collider->Shape().center));
        }
        return points;
    }
};

TEST_P(HeroLevelLayout, NoCarOrBarrelStandsInsideABlock) {
    LoadLevel(GetParam());
    StepFrames(1);
    const std::vector<Vec3> points = PropPoints();
    ASSERT_GE(points.size(), 10u);
    const auto blocks = Find("Level").GetComponentsInChildren<engine::Collider>();
    ASSERT_GE(blocks.size(), 5u);
    for (const engine::Collider* block : blocks) {
        if (block->GetTransform().Parent()->GetGameObject().Name().rfind("Block", 0) != 0)
            continue;
        for (const Vec3& point : points) {
            EXPECT_GT(engine::math::Magnitude(block->ClosestPoint(point) - point), 0.3f)
                << block->GetTransform().Parent()->GetGameObject().Name() << " holds the point ("
                << point.x << ", " << point.y << ", " << point.z << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HeroLevelLayout, ::testing::Values("hero_01", "hero_02"));

}  // namespace
