/*
 * Answers searches over the active scene and passes load requests to the runtime. Component
 * searches start from the per-class component index instead of walking the scene: InTreeOrder
 * filters by class and scene, gets a sort key for each hit from TreePlace, and returns the hits in
 * tree order for the header's templates to cache. Tag searches walk down from the roots on every
 * call. A load only leaves a pending index with the runtime.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/detail/ComponentIndex.h"

namespace engine {

namespace {

// Where a component sits in a walk of the scene from its roots, as a key that sorts in the
// walk's order: the root's index, each child's index + 1 below it, then 0 and the component's
// index on its object (an object's components come before its children). Empty when it is not
// in `scene`'s tree.
std::vector<size_t> TreePlace(const Scene& scene, const Component& component) {
    // Built from the component upwards, then reversed. For component 2 on child 1 of root 3 the
    // pushes are 2, 0, 2, 3, giving the key 3, 2, 0, 2.
    std::vector<size_t> place;
    const GameObject& object = component.GetGameObject();
    const auto& components = object.Components();
    auto at = std::find_if(components.begin(), components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (at == components.end())
        return {};
    place.push_back(static_cast<size_t>(at - components.begin()));
    // Child entries are stored as index + 1, so they are at least 1 and this 0 sorts ahead of
    // them.
    place.push_back(0);
    const GameObject* child = &object;
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent()) {
        size_t i = 0;
        while (i < parent->ChildCount() && &parent->Child(i) != child)
            ++i;
        if (i == parent->ChildCount())
            return {};
        place.push_back(i + 1);
        child = parent;
    }
    const auto& roots = scene.Roots();
    auto root =
        std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == child; });
    if (root == roots.end())
        return {};
    place.push_back(static_cast<size_t>(root - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

// Adds matches parent first, then children in order. An inactive object ends the walk there, so
// nothing below it is looked at.
void CollectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    if (object.CompareTag(tag))
        out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectTagged(object.Child(i), tag, out);
}
}  // namespace

std::vector<Component*> SceneManager::InTreeOrder(const Scene& scene, bool (*isA)(Component*)) {
    struct Found {
        std::vector<size_t> place;
        Component* component;
    };
    std::vector<Found> found;
    for (ComponentTypeId id = 0; id < detail::ComponentIndex::ClassCount(); ++id) {
        const std::vector<Component*>& all = detail::ComponentIndex::OfClass(id);
        // One component answers for its whole class, so the list must be known to hold one before
        // front() is read.
        if (all.empty() || !isA(all.front()))
            continue;
        for (Component* c : all) {
            // The cheap scene test comes first, because TreePlace climbs the parents and scans the
            // siblings at each level.
            if (c->GetGameObject().GetScene() != &scene)
                continue;
            if (std::vector<size_t> place = TreePlace(scene, *c); !place.empty())
                found.push_back({std::move(place), c});
        }
    }
    // Vectors compare entry by entry from the root down. No two components share a key, so the
    // unstable sort still gives one fixed order.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.place < b.place; });
    std::vector<Component*> out;
    out.reserve(found.size());
    for (const Found& f : found)
        out.push_back(f.component);
    return out;
}

void SceneManager::LoadScene(int buildIndex) {
    Runtime::Current().RequestSceneLoad(buildIndex);
}

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("No scene named " + CutForMessage(name) + " in the build");
        return;
    }
    LoadScene(index);
}

const std::string& SceneManager::ActiveSceneName() {
    return ActiveScene().Name();
}

int SceneManager::ActiveSceneBuildIndex() {
    return ActiveScene().BuildIndex();
}

Scene& SceneManager::ActiveScene() {
    return Runtime::Current().ActiveScene();
}

int SceneManager::SceneCount() {
    SceneSource* source = Runtime::Current().Source();
    return source ? source->Count() : 0;
}

int SceneManager::BuildIndexOf(std::string_view name) {
    SceneSource* source = Runtime::Current().Source();
    if (!source)
        return -1;
    // When names repeat, the lowest build index wins.
    for (int i = 0; i < source->Count(); ++i) {
        if (source->Name(i) == name)
            return i;
    }
    return -1;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) {
    // Gathers every match before taking the first, so it costs as much as the full search.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& root : ActiveScene().Roots())
        CollectTagged(*root, tag, out);
    return out;
}

}  // namespace engine
