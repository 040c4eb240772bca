// Seeing every threat: a struck collector flashes, a collector low on health warns, and an enemy
// closing on the column off screen or under the head-up display gets a marker at the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupState.h"
#include "engine/ui/Rect.h"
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

// The first level as a first raid plays it, on a portrait and a landscape screen: whatever the
// display draws over the play area, and the enemies closing on the column.
class Level01Threats : public RaidWorld, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    // Lie over the play area by design: the aim, the markers themselves, the low-health pulse
    // and the first raid's hints.
    static constexpr std::array kOverThePlay = {"Crosshair", "Threat Markers", "Low Health Edges",
                                                "Tutorial"};
    static constexpr float kSeen = 0.05f;  // opacity from which a graphic hides what is under it
    // A marker points at its enemy when their directions from the free area's centre agree
    // this well (the cosine of the angle between them).
    static constexpr float kSameSide = 0.95f;
    static constexpr int kRaidFrames = 60 * 40;

    void SetUp() override {
        engine::Screen::SetSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        KeySave::SetInt(KeySave::aliveCollectors, 0);
        LoadLevel("level_01");
        StepFrames(1);
        for (ThreatMarkers* m : engine::SceneManager::FindObjectsOfType<ThreatMarkers>(true))
            markers = m;
        ASSERT_NE(markers, nullptr) << "the raid's display carries the markers";
    }
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    void StartRaid() {
        UIController::Instance()->OnStart_BtnClick();
        StepSeconds(1);  // the opening fade and the menu's closing are over
    }

    // The screen rectangles of the display's panels: every shown graphic with some opacity.
    std::vector<engine::Rect> Panels() {
        std::vector<engine::Rect> panels;
        CollectPanels(Find("Raid Screens"), panels);
        return panels;
    }
    // The panels not lying inside another one.
    std::vector<engine::Rect> OuterPanels() {
        const std::vector<engine::Rect> panels = Panels();
        std::vector<engine::Rect> outer;
        for (const engine::Rect& panel : panels) {
            const bool inner = std::ranges::any_of(panels, [&](const engine::Rect& other) {
                return other != panel && Inside(panel, other);
            });
            if (!inner && std::ranges::find(outer, panel) == outer.end())
                outer.push_back(panel);
        }
        return outer;
    }
    engine::Rect FreeArea() {
        return Find("Raid Screens/Game Panel/Raid HUD/Threat Markers/Safe Area")
            .GetComponent<engine::RectTransform>()
            ->ScreenRect();
    }
    std::vector<engine::Rect> ShownMarkers() {
        std::vector<engine::Rect> shown;
        for (size_t i = 0; i < markers->GetGameObject().ChildCount(); ++i) {
            engine::GameObject& marker = markers->GetGameObject().Child(i);
            if (marker.Name().starts_with("Marker") && marker.ActiveInHierarchy())
                shown.push_back(marker.GetComponent<engine::RectTransform>()->ScreenRect());
        }
        return shown;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y &&
               inner.max.x <= outer.max.x && inner.max.y <= outer.max.y;
    }
    static bool Under(const std::vector<engine::Rect>& panels, engine::Vec2 point) {
        return std::ranges::any_of(panels,
                                   [&](const engine::Rect& r) { return r.Contains(point); });
    }

    // One frame: every shown marker lies on the screen and clear of the panels, and every enemy
    // closing on a collector is in view or has a marker on its side.
    void CheckFrame(int frame) {
        const engine::Rect screen{{0, 0}, GetParam()};
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const std::vector<engine::Rect> panels = Panels();
        const engine::Rect free = FreeArea();
        const std::vector<engine::Rect> shown = ShownMarkers();
        for (const engine::Rect& marker : shown) {
            ASSERT_TRUE(Inside(marker, screen)) << "frame " << frame;
            ASSERT_FALSE(std::ranges::any_of(
                panels, [&](const engine::Rect& panel) { return Overlap(panel, marker); }))
                << "a marker under a panel, frame " << frame;
        }
        int outsideFree = 0;
        for (const Enemy* enemy : GameBalance::Instance()->AliveEnemies()) {
            const engine::Transform* target = enemy->TargetObject();
            // A walking enemy stays in its first state until its first strike.
            if (!enemy->Moving() || !target || !target->GetGameObject().GetComponent<Collector>())
                continue;
            ++closingSeen;
            const engine::Vec3 at =
                enemy->GetTransform().Position() + engine::math::kUp * ThreatMarkers::kAimHeight;
            const engine::Vec3 p = camera->WorldToScreenPoint(at);
            const engine::Vec2 point{p.x, p.y};
            outsideFree += p.z <= 0 || !free.Contains(point);
            if (p.z > 0 && screen.Contains(point) && !Under(panels, point))
                continue;
            ++hiddenSeen;
            ASSERT_GT(p.z, 0) << "level 1's enemies never come from behind the camera";
            const engine::Vec2 toEnemy = glm::normalize(point - free.Center());
            const bool marked = std::ranges::any_of(shown, [&](const engine::Rect& marker) {
                return glm::dot(glm::normalize(marker.Center() - free.Center()), toEnemy) >=
                       kSameSide;
            });
            ASSERT_TRUE(marked) << "unseen at " << point.x << ", " << point.y << ", frame "
                                << frame;
        }
        ASSERT_EQ(static_cast<int>(shown.size()), outsideFree) << "frame " << frame;
    }
    void PlayChecking() {
        for (int frame = 0;
             frame < kRaidFrames && Game::Instance()->GameState() == Game::State::game; ++frame) {
            StepFrames(1);
            ASSERT_NO_FATAL_FAILURE(CheckFrame(frame));
        }
    }

    // Where the ground lies under a screen point, on the navigation mesh.
    static std::optional<engine::Vec3> GroundUnder(engine::Vec2 pixels) {
        const engine::Ray ray = engine::Camera::Main()->ScreenPointToRay(pixels);
        if (ray.direction.y >= 0)
            return std::nullopt;
        const engine::Vec3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(ground, 0.5f, hit, engine::NavMesh::kAllAreas))
            return std::nullopt;
        return hit.position;
    }

    ThreatMarkers* markers = nullptr;
    int closingSeen = 0;
    int hiddenSeen = 0;

private:
    static void CollectPanels(engine::GameObject& object, std::vector<engine::Rect>& panels) {
        if (!object.ActiveInHierarchy() ||
            std::ranges::find(kOverThePlay, std::string_view(object.Name())) != kOverThePlay.end())
            return;
        const float groupAlpha = engine::GroupState::At(object).alpha;
        for (const engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) {
            if (graphic->Enabled() && graphic->GetColor().a * groupAlpha >= kSeen)
                panels.push_back(object.GetComponent<engine::RectTransform>()->ScreenRect());
        }
        for (size_t i = 0; i < object.ChildCount(); ++i)
            CollectPanels(object.Child(i), panels);
    }
};

TEST_P(Level01Threats, TheFreePlayAreaLiesClearOfEveryPanel) {
    StartRaid();
    const engine::Rect free = FreeArea();
    const std::vector<engine::Rect> panels = Panels();
    ASSERT_FALSE(panels.empty());
    for (const engine::Rect& panel : panels) {
        EXPECT_FALSE(Overlap(free, panel)) << "panel " << panel.min.x << ", " << panel.min.y
                                           << " to " << panel.max.x << ", " << panel.max.y;
    }
    EXPECT_GT(free.Height(), 0.7f * static_cast<float>(engine::Screen::Height()))
        << "the bars leave most of the screen to the play";
}

TEST_P(Level01Threats, EveryEnemyClosingOnTheColumnIsInViewOrMarkedOnItsSide) {
    StartRaid();
    PlayChecking();
    EXPECT_GT(closingSeen, 0);
}

// Enemies set running from under the inner edge of every panel and from beyond three edges of
// the screen: each is marked until it walks into the free play area.
TEST_P(Level01Threats, EnemiesRunningInFromUnderEveryPanelAndOffScreenAreMarked) {
    const engine::GameObject* model = engine::Resources::Load("Prefabs/Enemies/Enemy");
    ASSERT_NE(model, nullptr);
    const auto& column = Find("Raid/Collectors/Leader").GetTransform();
    std::vector<Enemy*> loose;
    for (int i = 0; i < 12; ++i) {
        // Far ahead of the column until they are placed, so none sets off by itself.
        engine::GameObject& copy = engine::Instantiate(
            *model, column.Position() + engine::Vec3(0, 0, 90), engine::Quat(1, 0, 0, 0));
        loose.push_back(copy.GetComponent<Enemy>());
    }
    StepFrames(1);  // they wait for the raid's start from their first frame
    StartRaid();
    const engine::Vec2 size = GetParam();
    constexpr float kIn = 3;  // pixels inside a panel's edge that faces the play
    // Rows of screen points to try, left to right, each giving one enemy where it finds ground.
    std::vector<std::vector<engine::Vec2>> rows = {
        {{-60, size.y * 0.6f}, {-60, size.y * 0.4f}},
        {{size.x + 60, size.y * 0.6f}, {size.x + 60, size.y * 0.4f}},
        {{size.x * 0.5f, size.y + 60}, {size.x * 0.3f, size.y + 60}}};
    for (const engine::Rect& panel : OuterPanels()) {
        const float y = panel.Center().y > size.y * 0.5f ? panel.min.y + kIn : panel.max.y - kIn;
        std::vector<engine::Vec2>& row = rows.emplace_back();
        for (float share : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f})
            row.push_back({panel.min.x + share * panel.Width(), y});
    }
    ASSERT_LE(rows.size(), loose.size());
    int placed = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (engine::Vec2 spot : rows[i]) {
            const std::optional<engine::Vec3> ground = GroundUnder(spot);
            if (!ground)
                continue;
            ASSERT_TRUE(loose[i]->GetComponent<engine::NavMeshAgent>()->Warp(*ground));
            loose[i]->StartMoving();
            ++placed;
            break;
        }
    }
    // Behind the column's start lies no walking ground, so a bottom panel may have none under it.
    EXPECT_GE(placed, 4) << "the edges and the top bar have open ground";
    PlayChecking();
    EXPECT_GT(hiddenSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level01Threats,
                         ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{960, 540}),
                         [](const auto& info) {
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
