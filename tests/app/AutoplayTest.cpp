#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/KeySave.h"
#include "game/helicopter/Minigun.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

constexpr long kRaidFrameLimit = 4000;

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

// A good player, not a perfect one: its hand has a speed and a reaction time, and it wins the
// first level nearly always.
TEST_F(AutoplayTest, WinsTheFirstLevelInNineSeedsOfTen) {
    int won = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        PlayLevel01(seed);
        ASSERT_TRUE(player->Done()) << "seed " << seed << ": the raid did not end";
        won += KeySave::GetInt(KeySave::level) == 1;
        KeySave::SetInt(KeySave::level, 0);
    }
    EXPECT_GE(won, 9);
}

TEST_F(AutoplayTest, PlaysThroughThePointerWithAHumanHand) {
    PlayLevel01(7);
    ASSERT_TRUE(player->Done());
    EXPECT_EQ(Game::Instance()->GameState(), Game::State::end) << "the start button was tapped";
    EXPECT_GE(firstTouch, AutoGunner::kReactionSeconds - kFrame) << "no shot before a reaction";
    EXPECT_LE(longestStep, AutoGunner::kFingerSpeed * kFrame + 0.01f);
    EXPECT_GT(hottest, 0.3f) << "it fired";
    EXPECT_LT(hottest, 1) << "it let go before the gun overheated";
}

}  // namespace
