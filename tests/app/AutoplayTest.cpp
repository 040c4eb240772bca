#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/civilians/Collector.h"
#include "game/core/Currency.h"
#include "game/core/GameBalance.h"
#include "game/core/IThreat.h"
#include "game/core/KeySave.h"
#include "game/helicopter/Minigun.h"
#include "game/hero/Player.h"
#include "game/pickups/CollectableItem.h"
#include "game/ui/raid/ThreatMarkers.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

constexpr long kRaidFrameLimit = 4000;
constexpr long kHeroRaidFrameLimit = 9000;
// The second level's raid, a coin landing this many frames after its result, and the frames
// that give the coin time to reach the wallet.
constexpr uint64_t kLateCoinSeed = 3;
constexpr long kLateCoinFrames = 20;
constexpr long kAfterResultFrames = 180;

class AutoplayTest : public RaidWorld {
protected:
    // Plays the first level with a full column from `seed` until its raid has ended.
    void PlayLevel01(uint64_t seed) {
        KeySave::SetInt(KeySave::aliveCollectors, 4);
        engine::Random::Seed(seed);
        LoadLevel("level_01");
        player.emplace(1);
        for (frames = 0; frames < kRaidFrameLimit && !player->Done(); ++frames) {
            player->BeforeFrame(kFrame);
            const bool down = engine::Input::PointerDown();
            StepFrames(1);
            Watch(down);
            player->AfterFrame();
        }
    }

    // Plays `level` from `seed` with the saved level and column set first, until its raid has
    // ended.
    void PlayLevel(const std::string& level, uint64_t seed) {
        engine::Random::Seed(seed);
        LoadLevel(level);
        player.emplace(1);
        for (frames = 0; frames < kHeroRaidFrameLimit && !player->Done(); ++frames) {
            player->BeforeFrame(kFrame);
            StepFrames(1);
            player->AfterFrame();
        }
    }

    // What a person would see of the hand: when it first touches, how far it moves, how hot the
    // gun gets.
    void Watch(bool down) {
        const engine::Vec2 at = engine::Input::PointerPosition();
        if (down && firstTouch < 0 && Game::Instance()->GameState() == Game::State::game)
            firstTouch = engine::Time::Seconds() - startedAt;
        if (Game::Instance()->GameState() == Game::State::menu)
            startedAt = engine::Time::Seconds();
        if (down && wasDown)
            longestStep = std::max(longestStep, glm::length(at - lastPointer));
        wasDown = down;
        lastPointer = at;
        if (const Minigun* gun = Minigun::Instance())
            hottest = std::max(hottest, gun->HeatingValue());
    }

    std::optional<Autoplay> player;
    long frames = 0;
    double startedAt = 0;
    double firstTouch = -1;
    bool wasDown = false;
    engine::Vec2 lastPointer{0};
    float longestStep = 0;
    float hottest = 0;
};

// A good player, not a perfect one: its hand has a speed and a reaction time. The bar for the
// first level is nine seeds of ten; today it wins all ten, so each seed is held to it (one test
// each, as the sanitizer build plays a raid ten times slower).
class AutoplaySeed : public AutoplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplaySeed, WinsTheFirstLevel) {
    PlayLevel01(static_cast<uint64_t>(GetParam()));
    ASSERT_TRUE(player->Done()) << "the raid did not end";
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 1) << "lost";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySeed, ::testing::Range(1, 11));

TEST_F(AutoplayTest, PlaysThroughThePointerWithAHumanHand) {
    PlayLevel01(7);
    ASSERT_TRUE(player->Done());
    EXPECT_EQ(Game::Instance()->GameState(), Game::State::end) << "the start button was tapped";
    EXPECT_GE(firstTouch, GunnerSkill::Good().reactionSeconds - kFrame)
        << "no shot before a reaction";
    EXPECT_LE(longestStep, GunnerSkill::Good().fingerSpeed * kFrame + 0.01f);
    // The first level's few enemies fall to short bursts.
    EXPECT_GT(hottest, 0.1f) << "it fired";
    EXPECT_LT(hottest, 1) << "it let go before the gun overheated";
}

// A coin still in the air at the result lands in the wallet a moment later: the raid's line
// counts it, so lines and wallet agree. Whether a raid's own last coin lands late depends on the
// seed and the machine's floating point, so the test lands one itself, as a fallen enemy's does.
TEST_F(AutoplayTest, TheRaidLineCountsCoinsThatLandAfterTheResult) {
    std::FILE* lines = std::tmpfile();
    ASSERT_NE(lines, nullptr);
    KeySave::SetInt(KeySave::aliveCollectors, 4);
    KeySave::SetInt(KeySave::level, 1);
    engine::Random::Seed(kLateCoinSeed);
    LoadLevel("level_02");
    Autoplay autoplay(1, lines);
    int moneyAtResult = -1;
    long resultFrame = -1;
    for (long frame = 0; frame < kRaidFrameLimit + kAfterResultFrames; ++frame) {
        autoplay.BeforeFrame(kFrame);
        StepFrames(1);
        autoplay.AfterFrame();
        if (autoplay.Done() && moneyAtResult < 0) {
            moneyAtResult = Currency::Money();
            resultFrame = frame;
        }
        if (frame == resultFrame + kLateCoinFrames) {
            const engine::GameObject* coin = engine::Resources::Load("Prefabs/Items/Coin");
            ASSERT_NE(coin, nullptr);
            auto& landed = engine::ObjectPool::Spawn(*coin, {0, 0, 0}, engine::math::Identity());
            CollectableItem::OnLanded.Raise(*landed.GetComponent<CollectableItem>(),
                                            landed.GetTransform().Position());
        }
    }
    autoplay.Finish();
    ASSERT_TRUE(autoplay.Done());
    ASSERT_LT(moneyAtResult, Currency::Money()) << "the late coin reached the wallet";

    std::rewind(lines);
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, lines), nullptr);
    std::fclose(lines);
    EXPECT_NE(std::string(line).find(" money=" + std::to_string(Currency::Money()) + " "),
              std::string::npos)
        << line;
}

// The first hero raid, played on the sticks alone: from a fresh save (the leader alone) and from
// the save a player has by then (one more collector, one soldier, who stays out of hero raids).
struct HeroCase {
    int seed;
    int levelsWon;
    int collectors;
};

class AutoplayHero : public AutoplayTest, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(AutoplayHero, WinsTheFirstHeroLevel) {
    const HeroCase c = GetParam();
    KeySave::SetInt(KeySave::level, c.levelsWon);
    KeySave::SetInt(KeySave::aliveCollectors, c.collectors);
    KeySave::SetInt(KeySave::aliveSoldiers, c.levelsWon > 0 ? 1 : 0);
    PlayLevel("hero_01", static_cast<uint64_t>(c.seed));
    ASSERT_TRUE(player->Done()) << "the raid did not end";
    EXPECT_EQ(KeySave::GetInt(KeySave::level), c.levelsWon + 1) << "lost";
    EXPECT_TRUE(Player::Instance()->Alive()) << "the hero fell";
}

INSTANTIATE_TEST_SUITE_P(Saves, AutoplayHero,
                         ::testing::Values(HeroCase{1, 0, 0}, HeroCase{4, 0, 0}, HeroCase{7, 0, 0},
                                           HeroCase{2, 5, 1}, HeroCase{5, 5, 1},
                                           HeroCase{9, 5, 1}));

// The hero raid's camera whenever a collector is struck: the whole column and the hero stand
// in the part of the screen the display leaves free, upright and sideways alike; and at every
// moment each enemy closing on a collector there is in that part too or has its edge marker.
struct StrikeCase {
    const char* level;
    int seed;
    int width;
    int height;
};

class AutoplayHeroStrike : public AutoplayTest, public ::testing::WithParamInterface<StrikeCase> {
protected:
    ~AutoplayHeroStrike() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    static bool InFreeArea(const engine::Rect& area, engine::Vec3 world) {
        const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        return p.z > 0 && area.Contains({p.x, p.y});
    }
    static int ClosingOutside(const engine::Rect& area) {
        int outside = 0;
        for (const IThreat* enemy : GameBalance::Instance()->AliveEnemies<IThreat>()) {
            const engine::Transform* target = enemy->ClosingOn();
            if (!target || !target->GetGameObject().GetComponent<Collector>())
                continue;
            const auto& at = dynamic_cast<const engine::Component&>(*enemy).GetTransform();
            outside +=
                !InFreeArea(area, at.Position() + engine::math::kUp * ThreatMarkers::kAimHeight);
        }
        return outside;
    }
    // Whether a collector lost health since the last call.
    bool Struck() {
        bool struck = false;
        for (Collector* collector : GameBalance::Instance()->AliveCivilians()) {
            auto [at, fresh] = healths.try_emplace(collector, collector->Health());
            struck |= !fresh && collector->Health() < at->second;
            at->second = collector->Health();
        }
        return struck;
    }
    std::map<const Collector*, float> healths;
};

TEST_P(AutoplayHeroStrike, FramesTheColumnAndMarksEveryStrikerOffIt) {
    const StrikeCase c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    KeySave::SetInt(KeySave::aliveCollectors, 2);
    engine::Random::Seed(static_cast<uint64_t>(c.seed));
    LoadLevel(c.level);
    const engine::RectTransform& safeArea =
        *Find("Hero Screens/Game Panel/Hero HUD/Threat Markers/Safe Area")
             .GetComponent<engine::RectTransform>();
    const ThreatMarkers& markers =
        *Find("Hero Screens/Game Panel/Hero HUD/Threat Markers").GetComponent<ThreatMarkers>();
    player.emplace(1);
    int strikes = 0;
    for (frames = 0; frames < kHeroRaidFrameLimit && !player->Done(); ++frames) {
        player->BeforeFrame(kFrame);
        StepFrames(1);
        player->AfterFrame();
        const engine::Rect area = safeArea.ScreenRect();
        if (Game::Instance()->GameState() == Game::State::game) {
            ASSERT_EQ(markers.Shown(), ClosingOutside(area)) << "frame " << frames;
        }
        if (!Player::Instance()->Alive() || !Struck())
            continue;
        ++strikes;
        for (const Collector* collector : GameBalance::Instance()->AliveCivilians()) {
            EXPECT_TRUE(InFreeArea(area, collector->GetTransform().Position()))
                << collector->GetGameObject().Name() << " at frame " << frames;
        }
        EXPECT_TRUE(InFreeArea(area, Player::Instance()->Position())) << "the hero at " << frames;
    }
    EXPECT_GT(strikes, 0);
}

INSTANTIATE_TEST_SUITE_P(Raids, AutoplayHeroStrike,
                         ::testing::Values(StrikeCase{"hero_01", 1, 540, 960},
                                           StrikeCase{"hero_01", 2, 540, 960},
                                           StrikeCase{"hero_02", 1, 540, 960},
                                           StrikeCase{"hero_01", 1, 1280, 720},
                                           StrikeCase{"hero_02", 1, 1280, 720}));

}  // namespace
