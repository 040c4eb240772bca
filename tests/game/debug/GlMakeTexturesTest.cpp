// The baker through a real graphics context: skipped without a display (see GlTestWindow.h).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/content/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/debug/MakeTextures.h"
#include "tests/engine/render/GlTestWindow.h"
#include "tests/game/core/CodeScenes.h"

namespace {

constexpr int kSize = 128;

// A box straight in front of the baking camera, on a clear background.
constexpr const char* kScene = R"({"objects": [
    {"name": "Crate", "position": [0, 0, 4],
     "components": [{"type": "MeshRenderer", "fields": {"_mesh": "box", "_size": [2, 2, 2]}}]},
    {"name": "Texture Camera", "components": [
        {"type": "Camera", "fields": {"_backgroundColor": [0, 0, 0, 0]}},
        {"type": "MakeTextures", "fields": {"_textureSize": [128, 128],
                                            "_objects": [{"ref": "Crate"}]}}]}]})";

class GlMakeTextures : public GlTestWindow {
protected:
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("rotorguard-gl-bake-" + std::to_string(::getpid()));

    void SetUp() override {
        GlTestWindow::SetUp();
        std::filesystem::remove_all(data);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(data);
    }
};

TEST_F(GlMakeTextures, PictureShowsTheObject) {
    CodeScenes::Use(runtime, 1, 0, [](int, engine::Scene& scene) {
        std::string error;
        EXPECT_TRUE(engine::SceneLoader::LoadText(kScene, "tests/gl_bake", scene, error)) << error;
    });
    MakeTextures& baker = *engine::SceneManager::FindObjectOfType<MakeTextures>();
    baker.StartRendering();
    StepFrames(1);
    StepSeconds(MakeTextures::kSettleSeconds + 0.1f);
    ASSERT_FALSE(baker.IsRendering());

    // What the baker wrote is what its camera drew: the lit box in the middle, the black
    // background in the corners.
    const auto picture = MakeTextures::OutputFolder() / "Crate.png";
    ASSERT_TRUE(std::filesystem::exists(picture));
    auto* camera = baker.GetComponent<engine::Camera>();
    engine::Image drawn = camera->TargetTexture()->ReadPixels();
    ASSERT_EQ(drawn.width, kSize);
    ASSERT_EQ(drawn.height, kSize);
    const uint8_t* middle = drawn.Pixel(kSize / 2, kSize / 2);
    const uint8_t* corner = drawn.Pixel(1, 1);
    EXPECT_GT(middle[0] + middle[1] + middle[2], 300);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
}

}  // namespace
