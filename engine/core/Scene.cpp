/*
 * Owns a scene's root objects and drives their life cycle: AddRoot adopts an object, GoLive wakes
 * the tree, and Unload runs the destroy callbacks before freeing it. Adding, detaching and
 * unloading signal StructureChanged, so cached searches start over.
 */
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
    // Walks by index, since a callback that calls AddRoot may reallocate the vector and would
    // invalidate iterators.
    for (size_t i = 0; i < _roots.size(); ++i)
        _roots[i]->RefreshActive();
}

void Scene::Unload() {
    // Each root gets its callbacks before any root is freed, so a callback can still reach the
    // others.
    for (size_t i = 0; i < _roots.size(); ++i)
        _roots[i]->RunDestroy();
    _live = false;
    _roots.clear();
    GameObject::StructureChanged();
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    ref._parent = nullptr;
    ref.GetTransform().WorldChanged();
    ref.SetSceneRecursive(this);
    _roots.push_back(std::move(object));
    GameObject::StructureChanged();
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
    GameObject::StructureChanged();
    return owned;
}

GameObject* Scene::Find(std::string_view path) const {
    return GameObject::FindInRoots(_roots, path);
}

}  // namespace engine
