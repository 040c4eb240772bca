#pragma once
// AutoStart: presses the raid's start button for --start once the level's objects have all had
// their first frame, so everything that waits for the start (collectors, the fight zones, the
// gun) has subscribed to it: after the first frame that began and ended in the same scene. The
// frame a scene was loaded in does not count, the next one does.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Game.h"

class AutoStart {
public:
    void BeforeFrame();
    // Presses start once; a scene without a raid is reported once on stderr.
    void AfterFrame();
    bool Done() const { return _done; }

private:
    engine::Ref<Game> _gameAtStart;
    int _sceneAtStart = -1;
    bool _done = false;
};
