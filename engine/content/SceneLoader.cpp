/*
 * Has a FileLoader build all of a scene file's objects detached, then hands them to the scene.
 */
#include "engine/content/SceneLoader.h"

#include "engine/content/detail/ContentFile.h"
#include "engine/content/detail/FileLoader.h"

namespace engine {

bool SceneLoader::LoadFile(std::string_view path, Scene& scene, std::string& error) {
    std::string text;
    return ContentFile::Read(path, text, error) && LoadText(text, path, scene, error);
}

bool SceneLoader::LoadText(std::string_view text, std::string_view path, Scene& scene,
                           std::string& error) {
    FileLoader loader(std::string(path), FileLoader::Kind::Scene);
    if (!loader.Load(text, error))
        return false;
    // Reached only once the whole file has built, so a failure above leaves the scene's roots
    // unchanged.
    for (auto& root : loader.Roots())
        scene.AddRoot(std::move(root));
    return true;
}

}  // namespace engine
