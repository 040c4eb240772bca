#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    _roots.clear();
}

void Scene::GoLive() {
    if (_live)
        return;
    _live = true;
    for (size_t i = 0; i < _roots.size(); ++i)
        _roots[i]->RefreshActive();
}

void Scene::Unload() {
    for (size_t i = 0; i < _roots.size(); ++i)
        _roots[i]->RunDestroy();
    _live = false;
    _roots.clear();
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    ref._parent = nullptr;
    ref.SetSceneRecursive(this);
    _roots.push_back(std::move(object));
    ref.RefreshActive();
    return ref;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == _roots.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

}  // namespace engine
