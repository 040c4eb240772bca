#pragma once
// LevelLoader: the scene order, and the launch scene's start-up.
//
// Build order: 0 the launch scene (it holds this component, which loads the level of the saved
// progress on its first frame), 1 the camp, then the level scenes in playing order. Once the last
// level scene is passed, play cycles through the level scenes after the first _dontRepeatLevels
// ones for ever. Every load replaces the current scene at the end of the frame.
#include "engine/core/Behaviour.h"

class LevelLoader : public engine::Behaviour {
    ENGINE_COMPONENT(LevelLoader)
public:
    static constexpr int kNoLevelScene = -1;

    // Loads the level scene for the saved "level". Logs an error and loads nothing when the
    // build has no level scene.
    static void LoadLevel();
    // Reloads the active scene by its name.
    static void LoadCurrentLevel();
    static void LoadCampLevel();

    // Build index of the level scene played after `savedLevel` won levels (a negative count is
    // taken as 0) in a build of `sceneCount` scenes, or kNoLevelScene when it holds no level
    // scene. When the build has too few level scenes to cycle, the last one is replayed.
    static int LevelBuildIndex(int savedLevel, int sceneCount);
    static constexpr int ScenesBeforeLevels() { return _scenesBeforeLevels; }
    static constexpr int DontRepeatLevels() { return _dontRepeatLevels; }

protected:
    void Start() override;

private:
    // Scenes at the front of the build that are not levels; the last of them is the camp.
    static constexpr int _scenesBeforeLevels = 2;
    // Leading level scenes played once only, skipped when play cycles.
    static constexpr int _dontRepeatLevels = 2;
};
