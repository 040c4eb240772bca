#include "app/RaidWatch.h"

#include "game/defenders/SoldierManager.h"

void RaidWatch::Follow() {
    Game* game = Game::Instance();
    if (!game)
        return;
    if (game == _game.Get()) {
        if (const SoldierManager* soldiers = SoldierManager::Instance())
            _soldierKills = soldiers->Kills();
        return;
    }
    _game = game;
    _result = "none";
    _soldierKills = 0;
    // The handlers die with the Game's events when its scene goes.
    game->OnWinGame.Subscribe([this] { _result = "won"; });
    game->OnLoseGame.Subscribe([this] { _result = "lost"; });
}
