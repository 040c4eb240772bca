#pragma once
// Content: scenes and templates (prefabs) read from JSON files under the content root
// (content/, see ContentRoot.h and content/FORMAT.md for the file format).
//
//   GameObject* gear = engine::Resources::Load("Prefabs/Gear");   // content/Prefabs/Gear.json
//   auto* spinner = engine::Resources::Load<Spinner>("Prefabs/Gear");
//   if (gear) engine::Instantiate(*gear, position, rotation);
//
// Scenes come from ContentSceneSource (the build order in content/build.json) or SceneLoader.
// A content error stops the load with one message naming the file, the object path and the
// field; nothing throws.
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

class Resources {
public:
    // The root of template `path` (relative to the content root, no extension, may not leave
    // it). Loaded on the first call into Runtime::TemplateScene(), which never goes live, so a
    // template never runs Awake; later calls return the same object for the rest of the runtime.
    // A failing load logs its one error line and returns null.
    static GameObject* Load(std::string_view path);

    // The root's component of type T; null (logged) when the load fails or the root has none.
    template <class T>
    static T* Load(std::string_view path) {
        GameObject* root = Load(path);
        if (!root)
            return nullptr;
        T* component = root->GetComponent<T>();
        if (!component)
            ReportMissing(path, RefKindOf<T>().typeName);
        return component;
    }

private:
    static void ReportMissing(std::string_view path, const char* typeName);
};

}  // namespace engine
