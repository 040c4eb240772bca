/*
 * Drives a raid through its start, win and loss calls and checks the raised events, the saved
 * level and the resulting state. The fixture saves a level before it creates the Game, because the
 * level number is taken at creation. Its four handlers append to one shared list, so the order
 * across different events shows in a single comparison.
 */
#include "game/core/Game.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/KeySave.h"
#include "tests/support/TestWorld.h"

namespace {

class GameTest : public TestWorld {
protected:
    // A new raid for a saved level; records every raised event in `events`.
    Game& NewGame(int savedLevel) {
        KeySave::SetInt(KeySave::level, savedLevel);
        Game& game = engine::GameObject::Create("Game").AddComponent<Game>();
        game.OnStartGame.Subscribe([this] { events.push_back("start"); });
        game.OnEndGame.Subscribe([this] { events.push_back("end"); });
        game.OnWinGame.Subscribe([this] { events.push_back("win"); });
        game.OnLoseGame.Subscribe([this] { events.push_back("lose"); });
        return game;
    }

    std::vector<std::string> events;
};

TEST_F(GameTest, CreationMakesItTheInstanceInMenu) {
    Game& first = NewGame(0);
    EXPECT_EQ(Game::Instance(), &first);
    Game& second = NewGame(0);
    // The latest Game replaces the earlier one as the instance, although the first has not been
    // destroyed.
    EXPECT_EQ(Game::Instance(), &second);
    EXPECT_EQ(second.GameState(), Game::State::menu);
}

TEST_F(GameTest, OnlyTheFirstEndOfARaidCounts) {
    Game& game = NewGame(3);
    game.StartGame();
    game.WinGame();
    // The first win has moved the state to end, so this call and the loss after it change nothing:
    // the level rises once, from 3 to 4.
    game.WinGame();
    game.LoseGame();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "win"}));
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 4);
    EXPECT_EQ(game.GameState(), Game::State::end);
}

TEST_F(GameTest, WinAtTheLastLevelNumberKeepsIt) {
    Game& game = NewGame(INT_MAX);
    EXPECT_FALSE(game.CanShowInterstitial()) << "INT_MAX is odd";
    game.StartGame();
    game.WinGame();
    // One more than INT_MAX does not fit an int, so the win must leave the saved level alone
    // instead of wrapping it to a negative one.
    EXPECT_EQ(KeySave::GetInt(KeySave::level), INT_MAX);
}

TEST_F(GameTest, LossKeepsTheSavedLevelAndBlocksALaterWin) {
    Game& game = NewGame(3);
    game.StartGame();
    game.LoseGame();
    game.WinGame();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "lose"}));
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 3);
}

TEST_F(GameTest, EndsAreIgnoredInTheMenu) {
    Game& game = NewGame(3);
    game.WinGame();
    game.LoseGame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(game.GameState(), Game::State::menu);
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 3);
}

TEST_F(GameTest, WinHandlersReadTheLevelJustPlayed) {
    Game& game = NewGame(3);
    std::vector<int> seen;
    // Both handlers run inside WinGame and must still read 3: the new level is stored after the
    // end and win events, so a listener can tell which level was just played.
    game.OnEndGame.Subscribe([&] { seen.push_back(KeySave::GetInt(KeySave::level)); });
    game.OnWinGame.Subscribe([&] { seen.push_back(KeySave::GetInt(KeySave::level)); });
    game.StartGame();
    game.WinGame();
    EXPECT_EQ(seen, (std::vector<int>{3, 3}));
    StepFrames(1);
    EXPECT_EQ(KeySave::GetInt(KeySave::level), 4);
}

TEST_F(GameTest, StartGameHasNoGuard) {
    Game& game = NewGame(0);
    game.StartGame();
    // A second start raises the event again, so a caller that wants a single start has to see to
    // it itself.
    game.StartGame();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "start"}));
    EXPECT_EQ(game.GameState(), Game::State::game);
}

TEST_F(GameTest, InterstitialOnEvenLevelsFromSix) {
    const struct {
        int levelNumber;
        bool expected;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false},
                 {6, true},  {7, false}, {8, true},  {10, true}};
    for (const auto& c : cases) {
        // The level number is the saved level plus one, so the row for 6 saves 5. Each row needs a
        // new Game because the number is fixed at creation.
        Game& game = NewGame(c.levelNumber - 1);
        EXPECT_EQ(game.CanShowInterstitial(), c.expected) << "level number " << c.levelNumber;
    }
}

TEST_F(GameTest, LevelNumberIsReadOnceAtCreation) {
    Game& game = NewGame(5);
    KeySave::SetInt(KeySave::level, 6);
    // Saved level 5 gave level number 6, which is allowed. Reading the changed save again would
    // give 7 and a false answer.
    EXPECT_TRUE(game.CanShowInterstitial());
}

}  // namespace
