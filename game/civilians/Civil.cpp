/*
 * Start subscribes to the end-of-raid event and Die unsubscribes; the handler sets the flag that
 * derived classes test when hit.
 */
#include "game/civilians/Civil.h"

#include "game/core/Game.h"

void Civil::Start() {
    if (Game* game = Game::Instance())
        game->OnEndGame.Subscribe(this, &Civil::Game_OnEndGame);
}

void Civil::Die() {
    if (Game* game = Game::Instance())
        game->OnEndGame.Unsubscribe(this, &Civil::Game_OnEndGame);
}

void Civil::Game_OnEndGame() {
    _immortal = true;
}
