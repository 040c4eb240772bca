/*
 * Turns a component's enabled flag and its object's active state into life-cycle callbacks.
 * SetEnabled and GameObject's walks both end in RefreshLive, which compares the wanted state with
 * _live and acts only on a difference. RunAwake has to come first, because a component that is not
 * awoken does not go live.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/detail/ComponentIndex.h"

namespace engine {

ComponentTypeId NewComponentTypeId() {
    static ComponentTypeId next = 0;
    return next++;
}

Component::~Component() {
    detail::ComponentIndex::Remove(*this);
    GameObject::StructureChanged();
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    RefreshLive();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::RunAwake() {
    if (_awoken)
        return;
    _awoken = true;
    Awake();
}

void Component::RefreshLive() {
    bool shouldLive = IsActiveAndEnabled() && _awoken;
    if (shouldLive == _live)
        return;
    _live = shouldLive;
    if (_live) {
        Runtime::Current().ComponentWentLive(*this);
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::RunDestroy() {
    if (_live) {
        // Cleared before OnDisable, so disabling the component inside that callback finds nothing
        // to change and cannot run it twice.
        _live = false;
        ++_deactivations;
        OnDisable();
    }
    if (_awoken) {
        _awoken = false;
        OnDestroy();
    }
}

}  // namespace engine
