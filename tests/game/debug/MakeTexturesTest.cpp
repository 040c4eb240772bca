/*
 * Runs the texture baker over templates and scene objects and checks the PNG files, the copies
 * left in the scene and the log. The fixture redirects the data folder through XDG_DATA_HOME in
 * its constructor and puts the old value back in its destructor. Most tests make sources with
 * Template, hand them to Baker and let Bake start the run and wait it out. Only the file headers
 * are parsed, so the drawn content is not covered here.
 */
#include "game/debug/MakeTextures.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "tests/game/core/CodeScenes.h"
#include "tests/support/TestWorld.h"

namespace {

// Expected on both sides when a test does not set _textureSize.
constexpr int kDefaultSize = 512;

// Width and height from a PNG file's header; {0, 0} when it is not one.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Eight signature bytes, then four each for the first chunk's length and type, put the width
    // at 16 and the height at 20, so 24 bytes are enough.
    std::vector<unsigned char> head(24);
    // A missing or shorter file fails the read, and the second signature byte is then not looked
    // at.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || head[1] != 'P')
        return {0, 0};
    // PNG numbers are big-endian, so the first byte is the highest: 0, 0, 2, 0 gives 2 << 8, which
    // is 512.
    auto word = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {word(16), word(20)};
}

// Points the data folder at a fresh temporary one for the test.
class MakeTexturesTest : public TestWorld {
protected:
    // The process id and the test name keep parallel runs and separate tests out of each other's
    // folder.
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("rotorguard-bake-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string previous;
    // Tells a variable that was not set from one set to empty text, so the destructor can restore
    // either state.
    bool hadPrevious = false;

    MakeTexturesTest() {
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            // Copied at once, because the pointer from getenv may not survive the setenv below.
            previous = old;
            hadPrevious = true;
        }
        // Process ids are reused, so a run that was cut short may have left a folder of this name.
        std::filesystem::remove_all(data);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    ~MakeTexturesTest() override {
        if (hadPrevious)
            ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(data);
    }

    // Spelled out here instead of asked from MakeTextures, so a changed output path makes the
    // tests fail.
    std::filesystem::path Folder() const {
        return data / "rotorguard" / "Make Textures" / "Finish Textures";
    }

    // A template (never live) named `name`.
    engine::GameObject& Template(std::string name) {
        return runtime.TemplateScene().AddRoot(std::make_unique<engine::GameObject>(name));
    }

    MakeTextures& Baker(std::vector<engine::Ref<engine::GameObject>> objects) {
        auto& go = engine::GameObject::Create("Texture Camera");
        go.AddComponent<engine::Camera>();
        auto& baker = go.AddComponent<MakeTextures>();
        baker.SetObjects(std::move(objects));
        return baker;
    }

    // One frame lets the run begin, then each object gets its settle time, with 0.1 seconds to
    // spare for the whole run. Three objects wait 3 * kSettleSeconds + 0.1, and an empty list only
    // the 0.1. A failed assertion leaves just this helper, so the caller's checks still run.
    void Bake(MakeTextures& baker, size_t objects) {
        baker.StartRendering();
        StepFrames(1);
        StepSeconds(MakeTextures::kSettleSeconds * objects + 0.1f);
        ASSERT_FALSE(baker.IsRendering());
    }
};

TEST_F(MakeTexturesTest, WritesOnePictureNamedAfterEachTemplate) {
    MakeTextures& baker = Baker({Template("Crate"), Template("Barrel"), Template("Cone")});
    Bake(baker, 3);

    for (const char* name : {"Crate", "Barrel", "Cone"}) {
        auto [width, height] = PngSize(Folder() / (std::string(name) + ".png"));
        EXPECT_EQ(width, kDefaultSize) << name;
        EXPECT_EQ(height, kDefaultSize) << name;
    }
    EXPECT_TRUE(LogHas("Success make textures for 3 objects"));
    EXPECT_TRUE(errorLines.empty());
}

TEST_F(MakeTexturesTest, LastCopyStaysAndEarlierOnesGo) {
    MakeTextures& baker = Baker({Template("Crate"), Template("Barrel")});
    Bake(baker, 2);
    // One more frame gives the removal of the earlier copy time to take effect.
    StepFrames(1);
    auto& scene = engine::SceneManager::ActiveScene();
    EXPECT_EQ(scene.Find("Crate(Clone)"), nullptr);
    EXPECT_NE(scene.Find("Barrel(Clone)"), nullptr);
}

TEST_F(MakeTexturesTest, EmptyListOnlyLogsTheCount) {
    MakeTextures& baker = Baker({});
    Bake(baker, 0);
    EXPECT_TRUE(LogHas("Success make textures for 0 objects"));
    // With nothing to write, the output folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(Folder()));
}

TEST_F(MakeTexturesTest, NamesThatWouldLeaveTheFolderStayInIt) {
    MakeTextures& baker = Baker({Template("../../escape"), Template("/tmp/abs"), Template("..")});
    Bake(baker, 3);
    // Separators become underscores and dots are kept, so "../../escape" turns into
    // ".._.._escape". The bare ".." plus the extension gives "...png", an ordinary file name.
    EXPECT_TRUE(std::filesystem::exists(Folder() / ".._.._escape.png"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "_tmp_abs.png"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "...png"));
    EXPECT_FALSE(std::filesystem::exists(data / "rotorguard" / "escape.png"));
    // The count also catches a picture written under an unexpected name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()),
                            std::filesystem::directory_iterator()),
              3);
}

TEST_F(MakeTexturesTest, SizeAndCentringFollowTheFields) {
    // The body spans x 4..6 around (5, 1, 0); with the origin kept inside, the box is x 0..6,
    // y 0..2, z -1..1, centred on (3, 1, 0).
    constexpr const char* kScene = R"({"objects": [
        {"name": "Crate", "position": [4, 1, 0], "children": [{"name": "Body",
            "position": [1, 0, 0],
            "components": [{"type": "MeshRenderer", "fields": {"_mesh": "box", "_size": [2, 2, 2]}}]}]},
        {"name": "Texture Camera", "components": [{"type": "Camera"}, {"type": "MakeTextures",
            "fields": {"_textureSize": [64, 32], "_centeringByBounds": true,
                       "_objects": [{"ref": "Crate"}]}}]}]})";
    CodeScenes::Use(runtime, 1, 0, [](int, engine::Scene& scene) {
        std::string error;
        EXPECT_TRUE(engine::SceneLoader::LoadText(kScene, "tests/bake", scene, error)) << error;
    });
    MakeTextures& baker = *engine::SceneManager::FindObjectOfType<MakeTextures>();
    Bake(baker, 1);

    auto [width, height] = PngSize(Folder() / "Crate.png");
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    engine::GameObject* copy = engine::SceneManager::ActiveScene().Find("Crate(Clone)");
    ASSERT_NE(copy, nullptr);
    engine::Vec3 position = copy->GetTransform().Position();
    // The copy stands at the negated centre of the box, (-3, -1, 0). Subtracting the centre from
    // the crate's own position would give x = 4 - 3 = 1 instead.
    EXPECT_NEAR(position.x, -3, 1e-4f);
    EXPECT_NEAR(position.y, -1, 1e-4f);
    EXPECT_NEAR(position.z, 0, 1e-4f);
}

TEST_F(MakeTexturesTest, AnUnwritableFolderIsReportedNotSuccess) {
    std::filesystem::create_directories(data / "rotorguard");
    // A plain file where a directory is needed makes the folder's creation fail, even for a user
    // whom permissions would not stop.
    std::ofstream(data / "rotorguard" / "Make Textures") << "a file in the way";
    MakeTextures& baker = Baker({Template("Crate")});
    Bake(baker, 1);
    EXPECT_FALSE(LogHas("Success make textures"));
    EXPECT_EQ(baker.Failures(), 1);
    EXPECT_FALSE(errorLines.empty());
}

}  // namespace
