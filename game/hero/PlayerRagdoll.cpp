/*
 * Switches the hero between two sets of physics parts. Awake gathers the bones' bodies and
 * colliders under the mesh container and parks them; MakePhysical later stops the animation, parks
 * the hero's own body and collider and wakes the bones. It works from the lists Awake filled, so
 * Awake has to come first, and nothing here turns the bones back.
 */
#include "game/hero/PlayerRagdoll.h"

#include "engine/anim/AnimatorPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

template <class T>
std::vector<engine::Ref<T>> Below(const engine::Transform& root) {
    std::vector<engine::Ref<T>> found;
    for (T* item : root.GetGameObject().GetComponentsInChildren<T>(true))
        found.emplace_back(item);
    return found;
}

}  // namespace

void PlayerRagdoll::Awake() {
    _mainRigidbody = GetComponent<engine::Rigidbody>();
    _mainCollider = GetComponent<engine::Collider>();
    const engine::Transform* container = _meshContainer.Get();
    if (!container) {
        // Returning here leaves the animator unset and both lists empty, so a later MakePhysical
        // only stills the hero's own body and collider.
        engine::Log::Error("PlayerRagdoll '" + Name() + "' has no _meshContainer; no limp body");
        return;
    }
    _animator = container->GetGameObject().GetComponentInChildren<engine::Animator>(true);
    _rigidbodies = Below<engine::Rigidbody>(*container);
    _colliders = Below<engine::Collider>(*container);
    for (const auto& entry : _rigidbodies) {
        if (engine::Rigidbody* body = entry.Get())
            body->SetKinematic(true);
    }
    for (const auto& entry : _colliders) {
        if (engine::Collider* collider = entry.Get())
            collider->SetEnabled(false);
    }
}

void PlayerRagdoll::MakePhysical() {
    _physical = true;
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetEnabled(false);
        // The pose would keep moving the model, and the bones with it.
        if (auto* pose = animator->GetComponent<engine::AnimatorPose>())
            pose->SetEnabled(false);
    }
    // The hero's own body and collider drop out before the bones come in, so both sets are not in
    // play at once.
    if (engine::Rigidbody* main = _mainRigidbody.Get())
        main->SetKinematic(true);
    if (engine::Collider* main = _mainCollider.Get())
        main->SetEnabled(false);
    for (const auto& entry : _rigidbodies) {
        if (engine::Rigidbody* body = entry.Get())
            body->SetKinematic(false);
    }
    for (const auto& entry : _colliders) {
        if (engine::Collider* collider = entry.Get())
            collider->SetEnabled(true);
    }
}
