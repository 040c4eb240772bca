#pragma once
// Scene: owns its root objects. Objects in a scene run their life cycle only once the scene is
// live; templates sit in a scene that never goes live.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLive() const { return _live; }

    // Runs Awake/OnEnable on every active object (after loading has set every field).
    void GoLive();
    // OnDisable/OnDestroy on every object, then frees them.
    void Unload();

    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    // A root or descendant by slash path ("Canvas/Menu/Start").
    GameObject* Find(std::string_view path) const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive) const {
        std::vector<T*> out;
        for (const auto& root : _roots) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }

private:
    std::string _name;
    int _buildIndex;
    bool _live = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
