#pragma once
// CampSoldier: a recruit of the soldier base. Sent to its place it walks there over the
// navigation mesh (animation bool "walk" on), and once arrived turns to its place's rotation
// over 0.2 s and stands. It only counts as arrived once its path exists.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"

class CampSoldier : public engine::Behaviour {
    ENGINE_COMPONENT(CampSoldier)
public:
    static constexpr float kTurnSeconds = 0.2f;

    void MoveToPlatz(engine::Vec3 position, engine::Quat rotation);
    bool IsMovingToPlatz() const { return _movingToPlatz; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _animator;
    engine::Quat _platzRotation = engine::math::Identity();
    bool _movingToPlatz = false;

    void SetWalk(bool walk);
};
