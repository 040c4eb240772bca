#pragma once
// A small build for the raid screens: scene 0 the launch scene, 1 the camp (both empty), then
// two level scenes, each a Game, the minigun the head-up display watches and an instance of the
// raid screens template.
#include <string>

#include "engine/content/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/core/CodeScenes.h"
#include "tests/support/TestWorld.h"

class RaidScreensTest : public TestWorld {
protected:
    static constexpr int kSceneCount = 4;
    static constexpr int kCampScene = 1;
    static constexpr int kLevelScene = 2;

    static constexpr const char* kLevelText = R"({"objects": [
        {"name": "Game", "components": [{"type": "Game"}, {"type": "GameBalance"}]},
        {"template": "Prefabs/Minigun"},
        {"template": "Prefabs/UI/Raid Screens"}
    ]})";

    // The tutorial's menu walkthroughs count as done: their overlay would cover the screens.
    void OpenLevel() {
        Tutorial::SetCopRecruited(true);
        Tutorial::SetMinigunRepaired(true);
        CodeScenes::Use(runtime, kSceneCount, kLevelScene, [](int index, engine::Scene& scene) {
            if (index < kLevelScene)
                return;
            std::string error;
            EXPECT_TRUE(engine::SceneLoader::LoadText(kLevelText, "tests/raid_level", scene, error))
                << error;
        });
    }

    static engine::GameObject& Find(const std::string& path) {
        engine::GameObject* root = nullptr;
        for (const auto& candidate : engine::SceneManager::ActiveScene().Roots()) {
            if (candidate->Name() == "Raid Screens")
                root = candidate.get();
        }
        EXPECT_NE(root, nullptr);
        engine::GameObject* object = root ? root->FindChild(path) : nullptr;
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    static std::string TextOf(const std::string& path) {
        return Find(path).GetComponent<engine::Text>()->GetText();
    }

    // A tap in the middle of the control, through the event system.
    void Tap(const std::string& path) {
        engine::Vec2 point =
            Find(path).GetComponent<engine::RectTransform>()->ScreenRect().Center();
        engine::Input::SetPointer(point, true);
        StepFrames(1);
        engine::Input::SetPointer(point, false);
        StepFrames(1);
    }
};
