#pragma once
// Game: the state of one raid. Every level scene holds exactly one.
//
// The raid moves menu -> game (StartGame) -> end (WinGame or LoseGame) and never back; the next
// scene load brings a new Game. Only the first end of a raid counts: later WinGame/LoseGame calls
// are ignored, and so are both while the start menu is still open.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Game : public engine::Behaviour {
    ENGINE_COMPONENT(Game)
public:
    enum class State { menu = 0, game = 1, end = 2 };

    // The raid of the current scene: the Game created last, or null when none lives.
    static Game* Instance();

    State GameState() const { return _state; }

    // Enters `game` and raises OnStartGame. Not guarded: a second call repeats it all.
    void StartGame();
    // While in `game`: enters `end`, raises OnEndGame then OnWinGame, and only then raises the
    // saved "level" by 1, so the handlers still read the level just played.
    void WinGame();
    // Why a raid was lost: the column fell (the default), the hero fell, or the player gave it up.
    enum class LossReason { column = 0, hero = 1, restart = 2 };
    // While in `game`: enters `end`, keeps `reason`, raises OnEndGame then OnLoseGame. The saved
    // level stays.
    void LoseGame(LossReason reason = LossReason::column);
    LossReason Loss() const { return _loss; }

    // True for level numbers above 5 that are even (6, 8, 10, ...). No advert is ever shown.
    bool CanShowInterstitial() const;

    // Pick-ups of this raid; they start at 0 and never touch the saved wallet.
    int LevelGears() const { return _levelGears; }
    void SetLevelGears(int value) { _levelGears = value; }
    int LevelMoney() const { return _levelMoney; }
    void SetLevelMoney(int value) { _levelMoney = value; }

    // Game seconds from the start of the raid to now, or to its end once it has ended; 0 before
    // the start.
    double RaidSeconds() const;

    engine::Event<> OnStartGame;
    engine::Event<> OnEndGame;
    engine::Event<> OnWinGame;
    engine::Event<> OnLoseGame;

protected:
    void Awake() override;

private:
    static inline engine::Ref<Game> _instance;

    State _state = State::menu;
    // 1-based number of the level being played, read once at creation.
    int _currentLevel = 0;
    int _levelGears = 0;
    int _levelMoney = 0;
    double _startSeconds = 0;
    LossReason _loss = LossReason::column;
    double _endSeconds = 0;
};
