#pragma once
// Ragdoll: a limp physical body at death. While the enemy lives every rigid body below it is
// kinematic and only the first collider (the body collider on the enemy's own object) takes
// part; MakePhysical hands the bones to physics. Pieces of an EnemyCutting are not bones.
//
// The rig: the enemy's own body first, then at least one bone; AddForce pushes the first bone.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class Ragdoll : public engine::Behaviour {
    ENGINE_COMPONENT(Ragdoll)
public:
    // AddForce's acceleration per unit of force, for one physics step.
    static constexpr float kForceScale = 10;

    bool IsPhysical() const { return _physical; }
    // Stops the animation (and the pose it drives), switches the body collider off and the bones'
    // colliders on, and lets physics move every body.
    void MakePhysical();
    // Accelerates the first bone by `force` x kForceScale for one step, whatever its mass.
    void AddForce(engine::Vec3 force);

    size_t BodyCount() const { return _rigidbodies.size(); }
    size_t ColliderCount() const { return _colliders.size(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    bool _physical = false;
};
