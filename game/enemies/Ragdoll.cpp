/*
 * Awake gathers the bodies and colliders once and puts them in the animated state; MakePhysical
 * later flips the same lists to the physical one. Both lists depend on hierarchy order, because
 * index 0 stands for the enemy's own object and the bones follow. AddForce is meant to come after
 * MakePhysical, since a kinematic body does not respond to forces.
 */
#include "game/enemies/Ragdoll.h"

#include "engine/anim/AnimatorPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/enemies/EnemyCutPart.h"

namespace {

constexpr size_t kPushedBody = 1;

// Pieces of a cut body fly on their own.
bool InCutPiece(const engine::Component& component) {
    return component.GetComponentInParent<EnemyCutPart>() != nullptr;
}

template <class T>
std::vector<engine::Ref<T>> CollectBelow(const engine::Component& root) {
    std::vector<engine::Ref<T>> found;
    for (T* item : root.GetComponentsInChildren<T>(true)) {
        // A cut piece's bodies and colliders stay out of the lists, so neither Awake nor
        // MakePhysical changes them.
        if (!InCutPiece(*item))
            found.emplace_back(item);
    }
    return found;
}

}  // namespace

void Ragdoll::Awake() {
    _animator = GetComponentInChildren<engine::Animator>(true);
    _rigidbodies = CollectBelow<engine::Rigidbody>(*this);
    _colliders = CollectBelow<engine::Collider>(*this);
    for (const auto& entry : _rigidbodies) {
        if (engine::Rigidbody* body = entry.Get())
            body->SetKinematic(true);
    }
    // Starts at 1 to leave the body collider as it is while the bones' colliders go off.
    for (size_t i = 1; i < _colliders.size(); ++i) {
        if (engine::Collider* collider = _colliders[i].Get())
            collider->SetEnabled(false);
    }
}

void Ragdoll::MakePhysical() {
    _physical = true;
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetEnabled(false);
        // The pose would keep moving the model, and the bones with it.
        if (auto* pose = animator->GetComponent<engine::AnimatorPose>())
            pose->SetEnabled(false);
    }
    for (size_t i = 0; i < _colliders.size(); ++i) {
        if (engine::Collider* collider = _colliders[i].Get())
            collider->SetEnabled(i != 0);
    }
    // Bodies are freed last, once the animation has let go of the bones and their colliders are
    // on.
    for (const auto& entry : _rigidbodies) {
        if (engine::Rigidbody* body = entry.Get())
            body->SetKinematic(false);
    }
}

void Ragdoll::AddForce(engine::Vec3 force) {
    engine::Rigidbody* bone =
        _rigidbodies.size() > kPushedBody ? _rigidbodies[kPushedBody].Get() : nullptr;
    if (!bone) {
        engine::Log::Error("Ragdoll on '" + Name() + "' has no bone to push");
        return;
    }
    bone->AddForce(force * kForceScale, engine::ForceMode::Acceleration);
}
