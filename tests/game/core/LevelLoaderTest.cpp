#include "game/core/LevelLoader.h"

#include "engine/core/SceneManager.h"
#include "game/core/KeySave.h"
#include "tests/game/core/CodeScenes.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int kFullBuild = 12;  // launch, camp and ten level scenes

TEST(LevelBuildIndex, FollowsTheSceneOrder) {
    const struct {
        int savedLevel;
        int sceneCount;
        int expected;
    } cases[] = {
        // Ten level scenes: each once, then level scenes 2 ... 9 round and round.
        {0, kFullBuild, 2},
        {1, kFullBuild, 3},
        {9, kFullBuild, 11},
        {10, kFullBuild, 4},
        {17, kFullBuild, 11},
        {18, kFullBuild, 4},
        {26, kFullBuild, 4},
        // One level scene left to cycle through.
        {3, 5, 4},
        {9, 5, 4},
        // None left to cycle through: the last level scene is replayed.
        {1, 4, 3},
        {2, 4, 3},
        {7, 4, 3},
        {0, 3, 2},
        {5, 3, 2},
        // A negative saved level (a damaged store) plays the first level, never the launch scene.
        {-1, kFullBuild, 2},
        {-7, 4, 2},
        // No level scene at all.
        {0, 2, LevelLoader::kNoLevelScene},
        {4, 0, LevelLoader::kNoLevelScene},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelLoader::LevelBuildIndex(c.savedLevel, c.sceneCount), c.expected)
            << "saved level " << c.savedLevel << ", " << c.sceneCount << " scenes";
    }
}

class LevelLoaderTest : public TestWorld {
protected:
    // The launch scene holds the loader, as in the game's build.
    void OpenLaunchScene(int sceneCount) {
        CodeScenes::Use(runtime, sceneCount, 0, [](int buildIndex, engine::Scene& scene) {
            if (buildIndex == 0) {
                CodeScenes::AddObject(scene, "Loader").AddComponent<LevelLoader>();
            }
        });
    }
};

TEST_F(LevelLoaderTest, LaunchSceneOpensTheSavedLevelOnItsFirstFrame) {
    KeySave::SetInt(KeySave::level, 10);
    OpenLaunchScene(kFullBuild);
    StepFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), 4);
}

TEST_F(LevelLoaderTest, BuildWithoutLevelScenesLoadsNothing) {
    OpenLaunchScene(2);
    StepFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), 0);
    EXPECT_TRUE(LogHas("No level scenes in the build"));
    EXPECT_EQ(errorLines.size(), 1u);
}

TEST_F(LevelLoaderTest, CampAndCurrentLevel) {
    CodeScenes::Use(runtime, kFullBuild, 5,
                    [](int, engine::Scene& scene) { CodeScenes::AddObject(scene, "Marker"); });
    engine::Ref<engine::GameObject> marker = engine::SceneManager::ActiveScene().Find("Marker");

    LevelLoader::LoadCurrentLevel();
    StepFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), 5);
    EXPECT_FALSE(marker) << "the scene was not reloaded";

    LevelLoader::LoadCampLevel();
    StepFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), 1);
}

}  // namespace
