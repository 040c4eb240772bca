#pragma once
// Scene loading by build index or name. A load replaces the active scene at the end of the
// frame (single-scene load); until then the old scene keeps running.
#include <cstdint>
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

    // Every T in the active scene in tree order (inactive objects left out unless asked for).
    // The search visits only the components of classes that are a T, and is cached until the
    // scene's structure changes (GameObject::StructureVersion).
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        const std::vector<T*>& all = AllOfType<T>();
        if (includeInactive)
            return all;
        std::vector<T*> out;
        for (T* t : all) {
            if (ActiveUpTheTree(t->GetGameObject()))
                out.push_back(t);
        }
        return out;
    }
    // The first of FindObjectsOfType, or null.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (T* t : AllOfType<T>()) {
            if (includeInactive || ActiveUpTheTree(t->GetGameObject()))
                return t;
        }
        return nullptr;
    }
    // The first active object with the tag, or null.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    // The object and every parent active, as a walk from the roots that skips inactive
    // subtrees sees it (while a tree deactivates, its children flip after their parent).
    static bool ActiveUpTheTree(const GameObject& object) {
        for (const GameObject* o = &object; o; o = o->Parent()) {
            if (!o->ActiveInHierarchy())
                return false;
        }
        return true;
    }
    template <class T>
    static const std::vector<T*>& AllOfType() {
        struct Cache {
            const Scene* scene = nullptr;
            uint64_t version = 0;
            std::vector<T*> all;
        };
        static Cache cache;
        const Scene& scene = ActiveScene();
        if (cache.scene != &scene || cache.version != GameObject::StructureVersion()) {
            cache.all.clear();
            for (Component* c :
                 InTreeOrder(scene, [](Component* c) { return ComponentCast<T>(c) != nullptr; }))
                cache.all.push_back(ComponentCast<T>(c));
            cache.scene = &scene;
            cache.version = GameObject::StructureVersion();
        }
        return cache.all;
    }
    // The components of `scene` that `isA` takes, in tree order, inactive ones included. Asks
    // `isA` once per class, of the classes that have components now.
    static std::vector<Component*> InTreeOrder(const Scene& scene, bool (*isA)(Component*));
};

}  // namespace engine
