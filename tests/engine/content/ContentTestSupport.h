#pragma once
// Fixture for the content tests: a TestWorld whose content root is tests/engine/content/data
// (or a scratch folder), restored afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/content/ContentRoot.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentTestComponents.h"
#include "tests/support/TestWorld.h"

namespace content_test {

inline std::filesystem::path DataRoot() {
    return std::filesystem::path(ROTORGUARD_SOURCE_DIR) / "tests/engine/content/data";
}

// A fresh folder under the system temp folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rotorguard-content-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Writes `text` to `relative`, making its folders.
    void Write(const std::string& relative, std::string_view text) const {
        std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

class ContentTest : public TestWorld {
protected:
    ContentTest() { engine::SetContentRoot(DataRoot()); }
    ~ContentTest() override { engine::SetContentRoot({}); }

    // Loads `text` as the scene file content/Scenes/test.json into `scene`; the error, if any.
    std::string LoadText(std::string_view text) {
        std::string error;
        if (!engine::SceneLoader::LoadText(text, "Scenes/test", scene, error) && error.empty()) {
            return "failed without a message";
        }
        return error;
    }

    engine::Scene scene{"test", 0};
};

}  // namespace content_test
