// The hero against the props of a hero level: walked into one at a slant, it slides along the
// side at the walk's pace along that side instead of sticking to it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/hero/HeroWorld.h"

namespace {

using engine::Vec3;

// Each prop stands at the origin with its side facing -X at x = -1.
struct SlideCase {
    const char* prop;
    Vec3 scale;
    float degrees;  // between the walk and the side's normal
};

class HeroSlide : public HeroWorld, public ::testing::WithParamInterface<SlideCase> {
protected:
    static constexpr float kSide = -1;
    static constexpr float kHeroRadius = 0.4f;
    static constexpr float kSpeed = 4;  // the shipped hero's at full deflection

    HeroSlide() {
        engine::GameObject& ground = engine::GameObject::Create("Ground");
        ground.SetLayer(engine::Layers::NameToLayer("Ground"));
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.GetTransform().SetLocalScale({40, 1, 40});
        ground.AddComponent<engine::BoxCollider>();
    }
};

TEST_P(HeroSlide, AlongThePropsSideAtTheWalksPaceAlongIt) {
    const SlideCase& c = GetParam();
    engine::GameObject& prop =
        engine::Instantiate(*engine::Resources::Load(c.prop), Vec3(0), engine::math::Identity());
    prop.GetTransform().SetLocalScale(c.scale);
    engine::GameObject& hero = ShippedHero({-2.2f, 0, -1.2f});
    const engine::Transform& at = hero.GetTransform();
    Steps(10);  // standing on the ground

    const float slant = glm::radians(c.degrees);
    Joystick::SetInputMoveAxes({std::cos(slant), std::sin(slant)});
    for (int step = 0; step < 50 && at.Position().x < kSide - kHeroRadius - 0.05f; ++step)
        Steps(1);
    ASSERT_GE(at.Position().x, kSide - kHeroRadius - 0.05f) << "never reached the side";

    const float from = at.Position().z;
    constexpr int kSteps = 25;
    Steps(kSteps);
    const float pace = (at.Position().z - from) / (kSteps * kStep);
    EXPECT_LT(at.Position().x, kSide - kHeroRadius + 0.05f) << "still beside the side";
    EXPECT_GT(pace, 0.85f * kSpeed * std::sin(slant))
        << c.prop << " at " << c.degrees << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Props, HeroSlide,
                         ::testing::Values(SlideCase{"Prefabs/Ambulance", Vec3(1), 20},
                                           SlideCase{"Prefabs/Ambulance", Vec3(1), 40},
                                           SlideCase{"Prefabs/Car", Vec3(1), 30},
                                           // A block of the level: a collider without a body.
                                           SlideCase{"Prefabs/Level/Block", {2, 2, 4.4f}, 30}));

}  // namespace
