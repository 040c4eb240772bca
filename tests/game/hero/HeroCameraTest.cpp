// The first hero raid's camera: the column stays in view while the hero roams away from it.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/civilians/Collector.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/KeySave.h"
#include "game/hero/Player.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class HeroCamera : public RaidWorld {
protected:
    static bool InView(engine::Vec3 world) {
        const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= engine::Screen::Width() &&
               p.y <= engine::Screen::Height();
    }
    static engine::Vec3 ColumnMiddle() {
        engine::Vec3 middle{0};
        const auto column = GameBalance::Instance()->AliveCivilians();
        for (const Collector* collector : column)
            middle += collector->GetTransform().Position();
        return middle / static_cast<float>(column.size());
    }
};

TEST_F(HeroCamera, KeepsTheHeroAndTheColumnInViewAsTheHeroRoams) {
    KeySave::SetInt(KeySave::aliveCollectors, 2);
    LoadLevel("hero_01");
    StepFrames(1);
    Game::Instance()->StartGame();
    StepSeconds(1);
    Player* hero = Player::Instance();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(InView(ColumnMiddle()));
    for (engine::Vec3 away :
         {engine::Vec3{10, 0, 0}, engine::Vec3{-10, 0, 0}, engine::Vec3{0, 0, 14}}) {
        // Beside or ahead of the column, on the level's ground.
        const engine::Vec3 spot = ColumnMiddle() + away;
        hero->GetTransform().SetPosition({spot.x, hero->Position().y, spot.z});
        StepSeconds(3);
        EXPECT_TRUE(InView(hero->Position())) << away.x << ", " << away.z;
        EXPECT_TRUE(InView(ColumnMiddle())) << away.x << ", " << away.z;
    }
}

}  // namespace
