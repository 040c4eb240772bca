#pragma once
// PlayerRagdoll: the hero's limp body at death. While the hero lives the bones under
// `_meshContainer` (each a rigid body with a collider, hinged to its parent bone) are kinematic
// with their colliders off, and the hero's own body and collider carry it; MakePhysical stops the
// animation and hands the bones to physics.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class PlayerRagdoll : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerRagdoll)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_meshContainer", _meshContainer);
    }

    bool IsPhysical() const { return _physical; }
    void MakePhysical();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> _meshContainer;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Rigidbody> _mainRigidbody;
    engine::Ref<engine::Collider> _mainCollider;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    bool _physical = false;
};
