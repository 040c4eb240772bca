#pragma once
// The raid view test scene (data/RaidView.json): ground, road, blocks, a column of six figures,
// the "Prefabs/Raid Camera" rig from the game's content, a world-space health bar and an overlay
// label and ring. Shared by the screenshot tests and the render benchmark.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/SceneLoader.h"
#include "engine/core/Runtime.h"

class RaidViewScene final : public engine::SceneSource {
public:
    static constexpr const char* kFile =
        ROTORGUARD_SOURCE_DIR "/tests/engine/render/data/RaidView.json";

    int Count() const override { return 1; }
    std::string Name(int) const override { return "raid_view"; }
    bool Build(int, engine::Scene& scene, std::string& error) override {
        std::ifstream file(kFile);
        std::stringstream text;
        text << file.rdbuf();
        return engine::SceneLoader::LoadText(text.str(), "Scenes/raid_view", scene, error);
    }

    // Makes it the runtime's scene; false with the loader's message.
    static bool Load(engine::Runtime& runtime, std::string& error) {
        runtime.SetSceneSource(std::make_unique<RaidViewScene>());
        return runtime.LoadSceneNow(0, error);
    }
};
