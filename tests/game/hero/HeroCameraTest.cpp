// The first hero raid's camera: the hero and the column stay in view while the hero roams away
// from them, on an upright screen and a sideways one; with both close it keeps its plain place
// behind the hero.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/civilians/Collector.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/KeySave.h"
#include "game/hero/CameraFollow.h"
#include "game/hero/Player.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

using engine::Vec3;

struct ScreenCase {
    int width;
    int height;
};

class HeroCamera : public RaidWorld, public ::testing::WithParamInterface<ScreenCase> {
protected:
    ~HeroCamera() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    void StartRaid() {
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        KeySave::SetInt(KeySave::aliveCollectors, 3);
        LoadLevel("hero_01");
        StepFrames(1);
        Game::Instance()->StartGame();
        StepSeconds(4);  // the column has walked out into a line
    }
    // In front of the camera and inside the part of the screen the display leaves free.
    bool InFreeArea(Vec3 world) {
        const engine::Rect area = Find("Hero Screens/Game Panel/Hero HUD/Threat Markers/Safe Area")
                                      .GetComponent<engine::RectTransform>()
                                      ->ScreenRect();
        const Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        return p.z > 0 && area.Contains({p.x, p.y});
    }
    static Vec3 ColumnMiddle() {
        Vec3 middle{0};
        const auto column = GameBalance::Instance()->AliveCivilians();
        for (const Collector* collector : column)
            middle += collector->GetTransform().Position();
        return middle / static_cast<float>(column.size());
    }
    static void PutHero(Vec3 spot) {
        Player* hero = Player::Instance();
        hero->GetTransform().SetPosition({spot.x, hero->Position().y, spot.z});
    }
};

TEST_P(HeroCamera, KeepsTheHeroAndTheWholeColumnInViewAsTheHeroRoams) {
    StartRaid();
    ASSERT_GE(GameBalance::Instance()->AliveCivilians().size(), 4u);
    const Player* hero = Player::Instance();
    ASSERT_NE(hero, nullptr);
    // Beside, ahead of and behind the column, on the level's ground.
    for (Vec3 away : {Vec3{10, 0, 0}, Vec3{-10, 0, 0}, Vec3{0, 0, 14}, Vec3{0, 0, -16}}) {
        PutHero(ColumnMiddle() + away);
        StepSeconds(2);
        const std::string where = std::to_string(away.x) + ", " + std::to_string(away.z);
        EXPECT_TRUE(InFreeArea(hero->Position())) << "the hero, " << where;
        for (const Collector* collector : GameBalance::Instance()->AliveCivilians()) {
            const Vec3 at = collector->GetTransform().Position();
            EXPECT_TRUE(InFreeArea(at)) << collector->GetGameObject().Name() << ", " << where;
            EXPECT_TRUE(InFreeArea(at + engine::math::kUp * CameraFollow::kFigureHeight))
                << collector->GetGameObject().Name() << "'s head, " << where;
        }
    }
}

TEST_P(HeroCamera, StaysAtItsOffsetBehindTheHeroWhileTheColumnFits) {
    StartRaid();
    const auto& follow = *engine::Camera::Main()->GetComponent<CameraFollow>();
    PutHero(ColumnMiddle() + Vec3{1, 0, 0});
    // The column keeps walking, so the hero is put beside it again just before the look.
    StepSeconds(2);
    PutHero(ColumnMiddle() + Vec3{1, 0, 0});
    StepSeconds(1.5f);
    const Vec3 expected = Player::Instance()->Position() + follow.Offset();
    const Vec3 camera = engine::Camera::Main()->GetTransform().Position();
    EXPECT_NEAR(glm::distance(camera, expected), 0, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HeroCamera,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1280, 720}));

}  // namespace
