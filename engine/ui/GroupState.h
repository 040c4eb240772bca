#pragma once
// GroupState: what the enabled CanvasGroups on an object and its ancestors add up to. Opacity
// multiplies down the tree; one non-interactable or non-blocking group is enough to switch
// that off for everything below it.
#include "engine/ui/CanvasGroup.h"

namespace engine {

class GameObject;

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Folds in the group if it is enabled.
    void Apply(const CanvasGroup& group) {
        if (!group.Enabled())
            return;
        alpha *= group.Alpha();
        interactable = interactable && group.Interactable();
        blocksRaycasts = blocksRaycasts && group.BlocksRaycasts();
    }
    // Over `object` and all its ancestors.
    static GroupState At(const GameObject& object);
};

}  // namespace engine
