#include "app/AutoStart.h"

#include <cstdio>

#include "app/StartPress.h"
#include "engine/core/SceneManager.h"

void AutoStart::BeforeFrame() {
    _gameAtStart = Game::Instance();
    _sceneAtStart = engine::SceneManager::ActiveSceneBuildIndex();
}

void AutoStart::AfterFrame() {
    if (_done)
        return;
    // A load at the end of this frame (the launch scene opening a level) brings new objects that
    // have not had a frame yet; a retried level keeps its index but has a new Game.
    const bool sameScene = engine::SceneManager::ActiveSceneBuildIndex() == _sceneAtStart &&
                           Game::Instance() == _gameAtStart.Get();
    if (!sameScene)
        return;
    _done = true;
    if (!PressStart())
        std::fprintf(stderr, "rotorguard: --start: the scene has no raid to start\n");
}
