#pragma once
// RaidWatch: follows the raid of the current scene for the summary line. Each scene load brings a
// new Game; the watch notices and listens to its ends from then on, and keeps the count of its
// soldiers' kills.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Game.h"

class RaidWatch {
public:
    // Call after every frame: starts listening to a Game that appeared since.
    void Follow();
    // "won", "lost" or "none" for the raid followed last.
    const std::string& Result() const { return _result; }
    // Enemies the soldiers of that raid have shot dead.
    int SoldierKills() const { return _soldierKills; }

private:
    engine::Ref<Game> _game;
    std::string _result = "none";
    int _soldierKills = 0;
};
