#include "app/RaidWatch.h"

void RaidWatch::Follow() {
    Game* game = Game::Instance();
    if (!game || game == _game.Get())
        return;
    _game = game;
    _result = "none";
    // The handlers die with the Game's events when its scene goes.
    game->OnWinGame.Subscribe([this] { _result = "won"; });
    game->OnLoseGame.Subscribe([this] { _result = "lost"; });
}
