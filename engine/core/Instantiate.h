#pragma once
// Instantiate: copies an object tree (a template, or any live object). Every component is copied
// field by field through its field list, and references that point inside the copied tree are
// remapped to the copy; references outside it are kept. The copy is named "<name>(Clone)" and
// goes live at once (Awake, OnEnable) when it lands active in a live scene.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// At the original's own local pose, under `parent` or at the root of the active scene.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// At a world pose.
GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

// A copy under the original's own name, attached nowhere, so nothing of it runs until its owner
// adds it to a live scene (content loading places template instances this way).
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

// Copies the object of `component` and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& component, const Vec3& position,
                                                        const Quat& rotation,
                                                        Transform* parent = nullptr) {
    const GameObject& source = component.GetGameObject();
    GameObject& copy = Instantiate(source, position, rotation, parent);
    size_t index = 0;
    while (source.Components()[index].get() != &component)
        ++index;
    return static_cast<T&>(*copy.Components()[index]);
}

// Copies the field values of `from` into `to` (same type), remapping references listed in `map`
// (source id -> copy). Used by Instantiate and the object pool.
class FieldCopier {
public:
    using Map = std::vector<std::pair<ObjectId, Object*>>;
    static void Copy(Component& from, Component& to, const Map& map);
};

}  // namespace engine
