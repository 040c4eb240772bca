#include "game/core/LevelLoader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/KeySave.h"

namespace {

// 0-based level scene for `savedLevel`, given `levelScenes` >= 1.
int LevelIndex(int savedLevel, int levelScenes, int dontRepeatLevels) {
    // No level was won yet; a lower count would land in the camp or the launch scene, which
    // would load it again for ever.
    if (savedLevel < 0)
        return 0;
    if (savedLevel < levelScenes)
        return savedLevel;
    const int cycledScenes = levelScenes - dontRepeatLevels;
    // Nothing left to cycle through: staying on the last level beats dividing by zero.
    if (cycledScenes <= 0)
        return levelScenes - 1;
    int passed = savedLevel - levelScenes;
    if (passed >= cycledScenes)
        passed %= cycledScenes;
    return passed + dontRepeatLevels;
}

}  // namespace

int LevelLoader::LevelBuildIndex(int savedLevel, int sceneCount) {
    const int levelScenes = sceneCount - _scenesBeforeLevels;
    if (levelScenes <= 0)
        return kNoLevelScene;
    return _scenesBeforeLevels + LevelIndex(savedLevel, levelScenes, _dontRepeatLevels);
}

void LevelLoader::LoadLevel() {
    const int buildIndex =
        LevelBuildIndex(KeySave::GetInt(KeySave::level), engine::SceneManager::SceneCount());
    if (buildIndex == kNoLevelScene) {
        engine::Log::Error("No level scenes in the build");
        return;
    }
    engine::SceneManager::LoadScene(buildIndex);
}

void LevelLoader::LoadCurrentLevel() {
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void LevelLoader::LoadCampLevel() {
    engine::SceneManager::LoadScene(_scenesBeforeLevels - 1);
}

void LevelLoader::Start() {
    LoadLevel();
}
