/*
 * Walks from the object up to its topmost parent and folds every CanvasGroup it meets into one
 * state that starts fully opaque, interactable and blocking.
 */
#include "engine/ui/GroupState.h"

#include "engine/core/GameObject.h"

namespace engine {

GroupState GroupState::At(const GameObject& object) {
    GroupState state;
    for (const GameObject* go = &object; go; go = go->Parent()) {
        for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
            state.Apply(*group);
    }
    return state;
}

}  // namespace engine
