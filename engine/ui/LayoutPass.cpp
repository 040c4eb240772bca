/*
 * Runs the live fitters and rows once over, from the deepest object up. It gathers their objects
 * with their depths, sorts them and drops duplicates, then applies what each object carries.
 * Children come before parents so that a parent measures sizes already settled below it.
 */
#include "engine/ui/detail/LayoutPass.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

namespace {

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* go = object.Parent(); go; go = go->Parent())
        ++depth;
    return depth;
}

}  // namespace

void LayoutPass::Apply() {
    const auto& groups = HorizontalLayoutGroup::Live();
    const auto& fitters = ContentSizeFitter::Live();
    if (groups.empty() && fitters.empty())
        return;
    std::vector<std::pair<int, GameObject*>> objects;
    for (auto* g : groups)
        objects.emplace_back(Depth(g->GetGameObject()), &g->GetGameObject());
    for (auto* f : fitters)
        objects.emplace_back(Depth(f->GetGameObject()), &f->GetGameObject());
    std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first > b.first;
        return std::less<>()(a.second, b.second);  // only to bring duplicates together
    });
    // An object with both a fitter and a group, or several of either, was added more than once.
    // unique removes only adjacent equals, so it relies on the sort above.
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    // Fitting and placing change rectangles only, never which components are live.
    for (const auto& [depth, object] : objects) {
        // Fitters go before groups, so the row is placed in the rectangle as fitted. The lookup
        // starts from the object, so each component's own state is tested again.
        for (const ContentSizeFitter* fitter : object->GetComponents<ContentSizeFitter>()) {
            if (fitter->IsActiveAndEnabled())
                fitter->Apply();
        }
        for (const HorizontalLayoutGroup* group : object->GetComponents<HorizontalLayoutGroup>()) {
            if (group->IsActiveAndEnabled())
                group->Apply();
        }
    }
}

}  // namespace engine
