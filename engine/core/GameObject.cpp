/*
 * Builds and rearranges the object tree and passes activity down through it. Each object owns its
 * components and children, with plain pointers back to its parent and scene. Moving an object
 * takes its unique_ptr from the old owner and hands it to the new one, after which RefreshActive
 * compares the stored active state with the wanted one and runs callbacks only where they differ.
 * Callbacks may change the tree during a walk, so links and flags are set before they run.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/ComponentIndex.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_transform = transform.get();
    // Taken before the move below: the vector owns the transform and _transform only points at it.
    _transform = transform.get();
    detail::ComponentIndex::Add(*_transform);
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components, so no component outlives its object's registry entry.
    _children.clear();
    _components.clear();
    StructureChanged();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    if (parent)
        return parent->GetGameObject().AdoptChild(std::move(object));
    return Runtime::Current().ActiveScene().AddRoot(std::move(object));
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    ref._parent = this;
    ref.GetTransform().WorldChanged();
    ++gHierarchyVersion;
    StructureChanged();
    // Scene, parent link and ownership are all in place before RefreshActive, whose Awake and
    // OnEnable calls may already look around the tree.
    ref.SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
    ref.RefreshActive();
    return ref;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActive();
}

// A root is active only through a live scene. With neither parent nor scene the answer is false,
// so a detached tree can be built without waking anything.
bool GameObject::ParentActive() const {
    if (_parent)
        return _parent->_activeInHierarchy;
    return _scene && _scene->IsLive();
}

void GameObject::RefreshActive() {
    bool active = _activeSelf && ParentActive();
    if (active == _activeInHierarchy)
        return;
    // Set before the walk so a callback can reverse it. If the first of three components calls
    // SetActive(false) in OnEnable, the nested call walks the whole object, and this walk then
    // stops instead of waking the other two.
    _activeInHierarchy = active;
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < _components.size() && _activeInHierarchy == active; ++i) {
        Component& c = *_components[i];
        if (active) {
            c.RunAwake();
        } else {
            // Counted for disabled components too, since their routines may still be running.
            ++c._deactivations;
        }
        c.RefreshLive();
    }
    for (size_t i = 0; i < _children.size() && _activeInHierarchy == active; ++i) {
        _children[i]->RefreshActive();
    }
}

void GameObject::RunDestroy() {
    // With the flag down first, a component added by a destroy callback is not awoken. Children
    // finish their callbacks before this object's own components; nothing is freed here.
    _activeInHierarchy = false;
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->RunDestroy();
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->RunDestroy();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref._gameObject = this;
    ref._transform = _transform;
    _components.push_back(std::move(component));
    detail::ComponentIndex::Add(ref);
    StructureChanged();
    // On an inactive object the component just waits: RefreshActive wakes it later.
    if (_activeInHierarchy) {
        ref.RunAwake();
        ref.RefreshLive();
    }
    return ref;
}

void GameObject::RemoveComponent(Component& component) {
    if (&component == _transform)
        return;
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == _components.end())
        return;
    component.RunDestroy();
    // The callbacks may have changed the list; find the component again before erasing.
    it = std::find_if(_components.begin(), _components.end(),
                      [&](const auto& c) { return c.get() == &component; });
    if (it != _components.end())
        _components.erase(it);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(_children.begin(), _children.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _children.erase(it);
    // The scene and active flag keep their old values until the new owner updates them. A move
    // between two active parents therefore runs neither OnDisable nor OnEnable.
    owned->_parent = nullptr;
    owned->GetTransform().WorldChanged();
    ++gHierarchyVersion;
    StructureChanged();
    return owned;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children)
        child->SetSceneRecursive(scene);
}

void GameObject::AttachTo(GameObject* parent, Scene* scene) {
    // Ownership runs downwards, so such a link would make the object own itself.
    if (parent == this || (parent && parent->GetTransform().IsChildOf(*_transform))) {
        Log::Error("Cannot parent " + CutForMessage(_name) +
                   " under itself or one of its children");
        return;
    }
    Scene* targetScene = parent ? parent->_scene : (scene ? scene : _scene);
    std::unique_ptr<GameObject> owned;
    if (_parent) {
        owned = _parent->DetachChild(*this);
    } else if (_scene) {
        owned = _scene->DetachRoot(*this);
    }
    if (!owned)
        return;
    if (parent) {
        parent->AdoptChild(std::move(owned));
    } else {
        targetScene->AddRoot(std::move(owned));
    }
}

// Takes the first child of each name and never backtracks: with two children "Arm", "Arm/Hand" is
// null if only the second has a "Hand". An empty path gives the object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == name) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots,
                                    std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        // A root without the rest of the path does not end the search; a later root of the same
        // name may have it.
        if (GameObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

}  // namespace engine
