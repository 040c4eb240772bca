#pragma once
// SceneLoader: fills a Scene with the objects of a scene file ({"objects": [...]}, see
// content/FORMAT.md). The scene does not go live: Runtime::LoadSceneNow does that after its
// systems have seen the objects, so every component has all its field values before Awake.
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

class SceneLoader {
public:
    // Loads content/<path>.json ("Scenes/level_01") as roots of `scene`, after any it holds.
    // False with one message naming the file, the object path and the field; the scene then
    // gains nothing. Templates the file uses stay loaded either way.
    static bool LoadFile(std::string_view path, Scene& scene, std::string& error);
    // The same for `text` standing for the file at `path` (tests, fuzzing).
    static bool LoadText(std::string_view text, std::string_view path, Scene& scene,
                         std::string& error);
};

}  // namespace engine
