/*
 * Keeps one static list of markers that outlives any single scene: Awake appends, OnDestroy
 * removes, and GetById searches it from the oldest entry on.
 */
#include "game/tutorial/TutorialObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void TutorialObject::Awake() {
    // Markers of an earlier scene have gone; drop them before they pile up.
    std::erase_if(_objects, [](const engine::Ref<TutorialObject>& entry) { return !entry; });
    _objects.emplace_back(this);
}

void TutorialObject::OnDestroy() {
    std::erase_if(_objects,
                  [this](const engine::Ref<TutorialObject>& entry) { return entry == this; });
}

engine::GameObject* TutorialObject::GetById(int id) {
    // An entry may outlive its marker, so an empty reference is skipped before its id is read.
    for (const auto& entry : _objects) {
        if (const TutorialObject* marker = entry.Get(); marker && marker->_id == id)
            return &marker->GetGameObject();
    }
    return nullptr;
}
