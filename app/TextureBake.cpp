/*
 * Renders a list of templates to pictures in one run, without the game's own scenes. BakeTextures
 * opens a hidden window if it can, loads a single scene built by BakeScene and then steps the
 * runtime by hand until the MakeTextures component on the camera stops rendering or a frame limit
 * runs out. A missing template or an unfinished picture ends in the content error code.
 */
#include "app/TextureBake.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Launcher.h"
#include "engine/app/Window.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quote.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "game/debug/MakeTextures.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
// Frames beyond the bake's own duration before the run counts as stuck.
constexpr long kSpareFrames = 120;
constexpr engine::Color kClear{0, 0, 0, 0};
// Four units back and a little above, looking down at the origin.
const engine::Vec3 kCameraPosition{0, 1.5f, -4};
const engine::Vec3 kCameraTilt{20.5f, 0, 0};
const engine::Vec3 kLightAngles{50, -30, 0};

// One scene: a camera with the baker, lit from above, and the templates to bake.
class BakeScene final : public engine::SceneSource {
public:
    explicit BakeScene(std::vector<std::string> templates) : _templates(std::move(templates)) {}

    int Count() const override { return 1; }
    std::string Name(int) const override { return "Make Textures"; }
    bool Build(int, engine::Scene& scene, std::string& error) override {
        // Every template is loaded before anything is added to the scene, so one bad path fails
        // the whole build with no objects placed.
        std::vector<engine::Ref<engine::GameObject>> objects;
        for (const std::string& path : _templates) {
            engine::GameObject* templ = engine::Resources::Load(path);
            if (!templ) {
                error = "--bake-textures: cannot load the template " + engine::Quote(path);
                return false;
            }
            objects.emplace_back(templ);
        }
        auto& light = scene.AddRoot(std::make_unique<engine::GameObject>("Light"));
        light.AddComponent<engine::DirectionalLight>();
        light.GetTransform().SetEulerAngles(kLightAngles);

        auto& camera = scene.AddRoot(std::make_unique<engine::GameObject>("Texture Camera"));
        camera.GetTransform().SetPosition(kCameraPosition);
        camera.GetTransform().SetEulerAngles(kCameraTilt);
        camera.AddComponent<engine::Camera>().SetBackgroundColor(kClear);
        camera.AddComponent<MakeTextures>().SetObjects(std::move(objects));
        return true;
    }

private:
    std::vector<std::string> _templates;
};

}  // namespace

int BakeTextures(const Options& options) {
    engine::Window window;
    std::string error;
    engine::WindowSettings hidden;
    hidden.visible = false;
    // With --headless the window is not tried at all, so error is empty and the message names the
    // option instead. Neither case stops the bake.
    if (options.headless || !window.Open(hidden, error)) {
        std::fprintf(stderr, "rotorguard: --bake-textures: %s; the pictures will be blank\n",
                     options.headless ? "headless" : error.c_str());
    }

    engine::Runtime runtime;
    runtime.SetSceneSource(std::make_unique<BakeScene>(options.bakeTextures));
    if (!runtime.LoadSceneNow(0, error)) {
        std::fprintf(stderr, "rotorguard: %s\n", error.c_str());
        return kExitContentError;
    }
    engine::Ref<MakeTextures> baker = engine::SceneManager::FindObjectOfType<MakeTextures>();
    // Rendering has to be started before the loop, which runs only while the baker reports that it
    // is rendering.
    baker->StartRendering();
    // The limit grows with the number of templates: if kSettleSeconds were 1, three templates
    // would get about 3 * 60 + 120 = 300 frames.
    const long frameLimit = static_cast<long>(options.bakeTextures.size() *
                                              MakeTextures::kSettleSeconds / kFrameSeconds) +
                            kSpareFrames;
    for (long frame = 0; frame < frameLimit && baker->IsRendering(); ++frame)
        runtime.Frame(kFrameSeconds);
    // The loop also ends when the limit runs out, so success needs both a finished baker and no
    // failures. This is read before Shutdown, while the scene is still up.
    const bool done = !baker->IsRendering() && baker->Failures() == 0;
    runtime.Shutdown();
    if (!done) {
        std::fprintf(stderr, "rotorguard: --bake-textures: not every picture was written\n");
        return kExitContentError;
    }
    std::printf("%zu pictures in %s\n", options.bakeTextures.size(),
                MakeTextures::OutputFolder().string().c_str());
    return kExitOk;
}
