/*
 * Answers static scene calls through the current Runtime and holds no state of its own. A load by
 * name is first resolved to a build index, which the Runtime then keeps as its pending load. Tag
 * searches walk the active scene's roots depth first.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Quote.h"

namespace engine {

namespace {
// Appends a parent before its children, in sibling order. An inactive object ends the walk of its
// whole branch, since nothing below it can be active in the hierarchy.
void CollectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    if (object.CompareTag(tag))
        out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectTagged(object.Child(i), tag, out);
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    // The Runtime keeps one pending index, so a later request overwrites an earlier one still
    // waiting.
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

// When two scenes share a name, the lower index wins.
int SceneManager::BuildIndexOf(std::string_view name) {
    SceneSource* source = Runtime::Current().Source();
    if (!source)
        return -1;
    for (int i = 0; i < source->Count(); ++i) {
        if (source->Name(i) == name)
            return i;
    }
    return -1;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) {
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
