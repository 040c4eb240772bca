#pragma once
// Scene loading by build index or name. A load replaces the active scene at the end of the
// frame (single-scene load); until then the old scene keeps running.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class SceneManager {
public:
    static void LoadScene(int buildIndex);
    // Logs an error and loads nothing when no scene of the build has that name.
    static void LoadScene(std::string_view name);
    static const std::string& ActiveSceneName();
    static int ActiveSceneBuildIndex();
    static Scene& ActiveScene();
    // Scenes in the build (not scenes loaded: one scene is loaded at a time).
    static int SceneCount();
    // -1 when absent.
    static int BuildIndexOf(std::string_view name);

    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        return ActiveScene().FindObjectsOfType<T>(includeInactive);
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // The first active object with the tag, or null.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
};

}  // namespace engine
