// Seeing every threat: a struck collector flashes, a collector low on health warns, and an enemy
// closing on the column off screen or under the head-up display gets a marker at the edge.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/civilians/Collector.h"
#include "game/civilians/HitFlash.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/KeySave.h"
#include "game/enemies/Enemy.h"
#include "game/ui/raid/LowHealthWarning.h"
#include "game/ui/raid/ThreatMarkers.h"
#include "game/ui/raid/UIController.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

constexpr const char* kColumn = R"({"objects": [
  {"name": "Game", "components": [{"type": "Game"}]},
  {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "NavMeshSource", "fields": {"_size": [30, 1, 40]}}]},
  {"name": "Path", "components": [{"type": "CiviliansPath"}], "children": [
    {"name": "P1", "position": [0, 0, 10], "components": [{"type": "PathPoint"}]}]},
  {"name": "Collectors", "position": [0, 0, -4],
   "components": [{"type": "CollectorManager",
                   "fields": {"_collectorPrefab": {"template": "Prefabs/Collector"}}}],
   "children": [{"template": "Prefabs/Collector", "name": "Leader"}]},
  {"name": "Warning", "components": [{"type": "RectTransform"},
     {"type": "CanvasGroup", "fields": {"_alpha": 0}},
     {"type": "LowHealthWarning", "fields": {"_edges": {"ref": "Warning"}}}]}]})";

class ThreatsInView : public RaidWorld {
protected:
    void SetUp() override {
        KeySave::SetInt(KeySave::aliveCollectors, 0);
        LoadSceneText(kColumn);
        StepFrames(1);
        leader = Find("Collectors/Leader").GetComponent<Collector>();
    }
    engine::Color BodyEmission() {
        engine::Renderer* body =
            Find("Collectors/Leader/Model/Body").GetComponent<engine::Renderer>();
        return body->PropertyBlock().GetColor("_Emission");
    }
    static int WarningsHeard() {
        return engine::Audio::GetMixer().VoiceCount(
            *engine::SoundBank::Load(LowHealthWarning::kWarningSound));
    }
    Collector* leader = nullptr;
};

TEST_F(ThreatsInView, AStruckCollectorFlashesForAMomentAndAHealDoesNot) {
    HitFlash& flash = *Find("Collectors/Leader").GetComponent<HitFlash>();
    EXPECT_FALSE(flash.Flashing());
    leader->EnemyHit(StandInEnemy(), 10, false);
    EXPECT_TRUE(flash.Flashing());
    EXPECT_EQ(BodyEmission(), HitFlash::kFlashEmission);
    StepSeconds(HitFlash::kFlashSeconds + 0.05f);
    EXPECT_FALSE(flash.Flashing());
    EXPECT_NE(BodyEmission(), HitFlash::kFlashEmission) << "the look it had comes back";

    leader->EnemyHit(StandInEnemy(), -10, false);
    EXPECT_FALSE(flash.Flashing());
}

TEST_F(ThreatsInView, ACollectorFallingBelowAThirdWarnsOnceWithSoundAndAnEdgePulse) {
    auto& edges = *Find("Warning").GetComponent<engine::CanvasGroup>();
    auto& warning = *Find("Warning").GetComponent<LowHealthWarning>();
    leader->EnemyHit(StandInEnemy(), 60, false);  // 0.4 left
    StepFrames(1);
    EXPECT_FALSE(warning.Pulsing());
    EXPECT_EQ(WarningsHeard(), 0);

    leader->EnemyHit(StandInEnemy(), 10, false);  // 0.3 left
    StepFrames(1);
    EXPECT_TRUE(warning.Pulsing());
    EXPECT_EQ(WarningsHeard(), 1);
    StepSeconds(LowHealthWarning::kPulseSeconds * 0.5f);
    EXPECT_GT(edges.Alpha(), 0.5f) << "the middle of a pulse";

    leader->EnemyHit(StandInEnemy(), 10, false);
    StepSeconds(LowHealthWarning::kPulses * LowHealthWarning::kPulseSeconds);
    EXPECT_FALSE(warning.Pulsing()) << "a further hit does not warn again";
    EXPECT_EQ(edges.Alpha(), 0);
}

TEST(ThreatMarkerPoint, SitsOnTheFreeAreasBorderTowardsTheEnemy) {
    const engine::Rect area{{0, 0}, {500, 800}};  // centre (250, 400)
    constexpr float kInset = 20;
    struct Case {
        engine::Vec3 screen;
        std::optional<engine::Vec2> marker;
    };
    const Case cases[] = {
        {{250, 400, 10}, std::nullopt},             // in view
        {{499, 799, 10}, std::nullopt},             // in view, by the corner
        {{250, 900, 10}, engine::Vec2{250, 780}},   // above, under the display
        {{900, 400, 10}, engine::Vec2{480, 400}},   // right of the screen
        {{-1000, 400, 10}, engine::Vec2{20, 400}},  // far left
        {{250, 1200, -10}, engine::Vec2{250, 20}},  // behind the camera: mirrored
        {{250, 400, -10}, engine::Vec2{250, 20}},   // behind, dead centre
        {{480, 1200, 10}, engine::Vec2{250 + 230 * 380.0f / 800, 780}},  // up and right
    };
    for (const Case& c : cases) {
        const auto got = ThreatMarkers::MarkerPoint(area, c.screen, kInset);
        ASSERT_EQ(got.has_value(), c.marker.has_value())
            << c.screen.x << ", " << c.screen.y << ", " << c.screen.z;
        if (got) {
            EXPECT_NEAR(got->x, c.marker->x, 1e-3f) << c.screen.x << ", " << c.screen.y;
            EXPECT_NEAR(got->y, c.marker->y, 1e-3f) << c.screen.x << ", " << c.screen.y;
        }
    }
}

// The first level with a first raid's column: at every moment each enemy closing on it is in the
// free play area or has its marker.
class Level01Threats : public RaidWorld {};

TEST_F(Level01Threats, EveryEnemyClosingOnTheColumnIsInViewOrMarked) {
    KeySave::SetInt(KeySave::aliveCollectors, 0);
    LoadLevel("level_01");
    StepFrames(1);
    UIController::Instance()->OnStart_BtnClick();
    StepFrames(1);
    ThreatMarkers* markers = nullptr;
    for (ThreatMarkers* m : engine::SceneManager::FindObjectsOfType<ThreatMarkers>(true))
        markers = m;
    ASSERT_NE(markers, nullptr) << "the raid's display carries the markers";
    int closingSeen = 0;
    for (int frame = 0; frame < 60 * 30 && Game::Instance()->GameState() == Game::State::game;
         ++frame) {
        StepFrames(1);
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        int outside = 0;
        for (const Enemy* enemy : GameBalance::Instance()->AliveEnemies()) {
            const engine::Transform* target = enemy->TargetObject();
            if (enemy->CurrentState() == Enemy::State::idle || !target ||
                !target->GetGameObject().GetComponent<Collector>())
                continue;
            ++closingSeen;
            const engine::Vec3 at =
                enemy->GetTransform().Position() + engine::math::kUp * ThreatMarkers::kAimHeight;
            const engine::Vec3 screen = camera->WorldToScreenPoint(at);
            const engine::Rect safe =
                Find("Raid Screens/Game Panel/Raid HUD/Threat Markers/Safe Area")
                    .GetComponent<engine::RectTransform>()
                    ->ScreenRect();
            outside += screen.z <= 0 || !safe.Contains({screen.x, screen.y});
        }
        ASSERT_EQ(markers->Shown(), outside) << "frame " << frame;
    }
    EXPECT_GT(closingSeen, 0);
}

}  // namespace
