#pragma once
// A TestWorld for raid behaviours: scenes come from scene text (with the game's own templates
// under content/) or from the game's build, and are loaded the way the game loads them, so the
// navigation mesh is built and the scene goes live.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/content/ContentSceneSource.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/Game.h"
#include "tests/support/TestWorld.h"

// Enemies are not part of these tests: a collector only hands the striking enemy on to the
// registry's notification, which compares it by address, so a stand-in address serves.
class Enemy;
inline Enemy& StandInEnemy() {
    alignas(std::max_align_t) static unsigned char storage[1];
    return *reinterpret_cast<Enemy*>(storage);
}

class RaidWorld : public TestWorld {
protected:
    void LoadSceneText(std::string text) {
        runtime.SetSceneSource(std::make_unique<TextScene>(std::move(text)));
        std::string error;
        ASSERT_TRUE(runtime.LoadSceneNow(0, error)) << error;
    }

    void LoadLevel(const std::string& name) {
        std::string error;
        auto source = engine::ContentSceneSource::FromBuildFile(error);
        ASSERT_NE(source, nullptr) << error;
        runtime.SetSceneSource(std::move(source));
        const int index = engine::SceneManager::BuildIndexOf(name);
        ASSERT_GE(index, 0) << name;
        ASSERT_TRUE(runtime.LoadSceneNow(index, error)) << error;
    }

    // Frames stepped until the raid has ended, at most `limit`.
    int StepUntilEnd(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            StepFrames(1);
            if (Game::Instance() && Game::Instance()->GameState() == Game::State::end)
                return frame;
        }
        return limit + 1;
    }

    engine::GameObject& Find(std::string_view path) {
        engine::GameObject* object = runtime.ActiveScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

private:
    class TextScene final : public engine::SceneSource {
    public:
        explicit TextScene(std::string text) : _text(std::move(text)) {}
        int Count() const override { return 1; }
        std::string Name(int) const override { return "test"; }
        bool Build(int, engine::Scene& scene, std::string& error) override {
            return engine::SceneLoader::LoadText(_text, "Scenes/test", scene, error);
        }

    private:
        std::string _text;
    };
};
