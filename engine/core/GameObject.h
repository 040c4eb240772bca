#pragma once
// GameObject: a named node of a scene with a Transform, owned components and owned children.
//
//   GameObject& go = GameObject::Create("Collector");     // a root of the active scene
//   auto& c = go.AddComponent<Collector>();               // Awake + OnEnable run now if active
//   go.SetActive(false);                                  // OnDisable down the tree
//   engine::Destroy(go);                                  // gone at the end of the frame
//
// A scene owns its root objects; an object owns its children. References kept across frames are
// Ref<GameObject> or Ref<Component>, never pointers.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // A new active object at the root of the active scene, or under `parent`.
    static GameObject& Create(std::string name, Transform* parent = nullptr);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) {
        if (layer != _layer)
            ++gLayerVersion;
        _layer = layer;
    }
    // Grows whenever any object changes layer.
    static uint64_t LayerVersion() { return gLayerVersion; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }
    GameObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    GameObject& Child(size_t index) const { return *_children[index]; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Takes ownership of a component made elsewhere (content loading, cloning).
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Finds a descendant by a slash-separated path of names ("Body/Head"); null when absent.
    GameObject* FindChild(std::string_view path) const;
    // The same below a list of roots: the path starts with a root's name. Roots of one name are
    // tried in order.
    static GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots,
                                   std::string_view path);

    // Moves the object under `parent` (null: a root of `scene`, or of its current scene).
    void AttachTo(GameObject* parent, Scene* scene = nullptr);
    // Grows whenever any object gains or loses a parent, so caches of questions about the
    // hierarchy know when to ask again.
    static uint64_t HierarchyVersion() { return gHierarchyVersion; }
    // Grows whenever an object or component is added, removed or moved anywhere, so cached
    // scene searches know when to search again.
    static uint64_t StructureVersion() { return gStructureVersion; }
    static void StructureChanged() { ++gStructureVersion; }
    // Removes and destroys a component at once (the end-of-frame destroy calls this).
    void RemoveComponent(Component& component);
    // Takes ownership of a detached object as the last child.
    GameObject& AdoptChild(std::unique_ptr<GameObject> child);
    // Removes a child from this object and hands over its ownership.
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    // Runs Awake/OnEnable or OnDisable down the tree to match the active flags. Called when the
    // object or its scene changes state.
    void RefreshActive();
    // OnDisable then OnDestroy down the tree, children first; the caller frees the object after.
    void RunDestroy();

private:
    inline static uint64_t gHierarchyVersion = 0;
    inline static uint64_t gStructureVersion = 0;
    inline static uint64_t gLayerVersion = 0;
    friend class Scene;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;

    bool ParentActive() const;
    void SetSceneRecursive(Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (auto* t = ComponentCast<T>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (auto* t = ComponentCast<T>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->_parent) {
        if (T* t = go->GetComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy)
        return;
    for (const auto& c : _components) {
        if (auto* t = ComponentCast<T>(c.get())) {
            out.push_back(t);
            if (firstOnly)
                return;
        }
    }
    for (const auto& child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
const RefKind& RefKindOf() {
    static const RefKind kind{[] {
                                  if constexpr (requires { T::kTypeName; }) {
                                      return T::kTypeName;
                                  } else {
                                      return typeid(T).name();
                                  }
                              }(),
                              [](GameObject& target) -> Object* {
                                  if constexpr (std::is_same_v<T, GameObject>) {
                                      return &target;
                                  } else {
                                      return dynamic_cast<Object*>(target.GetComponent<T>());
                                  }
                              }};
    return kind;
}

}  // namespace engine
