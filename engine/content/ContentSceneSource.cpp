/*
 * Turns the build file into an ordered list of scene paths and answers requests by build index
 * from it. FromBuildFile reads, parses and checks the list, and creates the source only when the
 * whole list is accepted. Scene files themselves are not opened there: Build loads one when asked,
 * so a listed path with no file behind it shows up only then.
 */
#include "engine/content/ContentSceneSource.h"

#include "engine/content/SceneLoader.h"
#include "engine/content/detail/ContentFile.h"
#include "engine/content/detail/JsonValue.h"

namespace engine {

namespace {

constexpr std::string_view kBuildFile = "build";

// On failure `scenes` may already hold the entries before the bad one, so the caller must discard
// it.
bool ReadScenes(const nlohmann::json& doc, std::vector<std::string>& scenes, std::string& reason) {
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("scenes")) {
        reason = "expected {\"scenes\": [\"Scenes/launch\", ...]}";
        return false;
    }
    const nlohmann::json& list = doc["scenes"];
    if (!list.is_array() || list.empty()) {
        reason = JsonValue::Expected("\"scenes\" as a non-empty array", list);
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path;
        reason = JsonValue::ReadString(list[i], path);
        if (reason.empty())
            reason = ContentFile::CheckPath(path);
        if (!reason.empty()) {
            // Entries are numbered from zero, so the number in the message equals the build index.
            reason = "scene " + std::to_string(i) + ": " + reason;
            return false;
        }
        scenes.push_back(std::move(path));
    }
    return true;
}

}  // namespace

std::unique_ptr<ContentSceneSource> ContentSceneSource::FromBuildFile(std::string& error) {
    std::string text, reason;
    if (!ContentFile::Read(kBuildFile, text, error))
        return nullptr;
    nlohmann::json doc;
    std::vector<std::string> scenes;
    if (!ContentFile::Parse(text, doc, reason) || !ReadScenes(doc, scenes, reason)) {
        error = ContentFile::DisplayName(kBuildFile) + ": " + reason;
        return nullptr;
    }
    return std::make_unique<ContentSceneSource>(std::move(scenes));
}

ContentSceneSource::ContentSceneSource(std::vector<std::string> scenes)
    : _scenes(std::move(scenes)) {}

std::string ContentSceneSource::Name(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= Count())
        return {};
    const std::string& path = _scenes[static_cast<size_t>(buildIndex)];
    // For "Scenes/level_01" rfind gives 6 and the name starts at 7; without a slash npos + 1 wraps
    // to 0 and the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

bool ContentSceneSource::Build(int buildIndex, Scene& scene, std::string& error) {
    if (buildIndex < 0 || buildIndex >= Count()) {
        error = "no scene with build index " + std::to_string(buildIndex);
        return false;
    }
    return SceneLoader::LoadFile(_scenes[static_cast<size_t>(buildIndex)], scene, error);
}

}  // namespace engine
