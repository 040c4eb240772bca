/*
 * Serves templates from a per-runtime cache and loads a missing one through FileLoader into the
 * runtime's template scene. The path sits in _loading for the whole load, which is how a nested
 * request for the same template is caught.
 */
#include "engine/content/detail/TemplateCache.h"

#include <algorithm>

#include "engine/content/detail/ContentFile.h"
#include "engine/content/detail/FileLoader.h"

namespace engine {

namespace {

const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<TemplateCache>()); });

}  // namespace

TemplateCache& TemplateCache::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* cache = runtime.FindSystem<TemplateCache>())
        return *cache;
    // Only a runtime made before this module registered lacks one.
    auto cache = std::make_unique<TemplateCache>();
    // Taken before the move, which leaves `cache` empty.
    TemplateCache& ref = *cache;
    runtime.AddSystem(std::move(cache));
    return ref;
}

GameObject* TemplateCache::Get(std::string_view path, std::string& error) {
    if (auto it = _loaded.find(path); it != _loaded.end()) {
        // An entry whose reference now yields null falls through to a fresh load, which overwrites
        // it on success.
        if (GameObject* root = it->second.Get())
            return root;
    }
    if (std::find(_loading.begin(), _loading.end(), path) != _loading.end()) {
        error = ContentFile::DisplayName(path) + ": the template contains an instance of itself";
        return nullptr;
    }
    _loading.emplace_back(path);
    GameObject* root = LoadNew(path, error);
    // Popped on failure too: a path left behind would make the next request look like a template
    // containing itself.
    _loading.pop_back();
    if (root)
        _loaded[std::string(path)] = root;
    return root;
}

GameObject* TemplateCache::LoadNew(std::string_view path, std::string& error) {
    std::string text;
    if (!ContentFile::Read(path, text, error))
        return nullptr;
    FileLoader loader(std::string(path), FileLoader::Kind::Template);
    if (!loader.Load(text, error))
        return nullptr;
    return &Runtime::Current().TemplateScene().AddRoot(std::move(loader.Roots().front()));
}

}  // namespace engine
