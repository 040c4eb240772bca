#include "game/core/Game.h"

#include <climits>

#include "engine/core/Time.h"
#include "game/core/Analytics.h"
#include "game/core/KeySave.h"

namespace {

constexpr int kFirstInterstitialLevel = 6;

// The saved "level" counts the levels won; the level being played is one past it (or the last
// number there is, for a count already at the end of the range).
int SavedLevelNumber() {
    const int won = KeySave::GetInt(KeySave::level);
    return won == INT_MAX ? won : won + 1;
}

}  // namespace

Game* Game::Instance() {
    return _instance.Get();
}

void Game::Awake() {
    _instance = this;
    _currentLevel = SavedLevelNumber();
}

void Game::StartGame() {
    _state = State::game;
    _startSeconds = engine::Time::Seconds();
    OnStartGame.Raise();
    // Analytics parameter sets are formed but delivered nowhere.
    Analytics::LevelStart(SavedLevelNumber());
}

void Game::WinGame() {
    if (_state != State::game)
        return;
    _state = State::end;
    _endSeconds = engine::Time::Seconds();
    OnEndGame.Raise();
    OnWinGame.Raise();
    KeySave::AddInt(KeySave::level, 1);
    Analytics::LevelFinish(KeySave::GetInt(KeySave::level), Analytics::LevelResult::win);
}

void Game::LoseGame(LossReason reason) {
    if (_state != State::game)
        return;
    _state = State::end;
    _loss = reason;
    _endSeconds = engine::Time::Seconds();
    OnEndGame.Raise();
    OnLoseGame.Raise();
    Analytics::LevelFinish(SavedLevelNumber(), Analytics::LevelResult::lose);
}

double Game::RaidSeconds() const {
    switch (_state) {
        case State::menu:
            return 0;
        case State::game:
            return engine::Time::Seconds() - _startSeconds;
        case State::end:
            return _endSeconds - _startSeconds;
    }
    return 0;
}

bool Game::CanShowInterstitial() const {
    return _currentLevel >= kFirstInterstitialLevel && _currentLevel % 2 == 0;
}
