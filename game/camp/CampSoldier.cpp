/*
 * Carries out one walking order at a time. MoveToPlatz stores the final rotation, gives the agent
 * its goal and raises the flag; Update waits for arrival, then lowers the flag, starts the turn
 * and ends the walk animation.
 */
#include "game/camp/CampSoldier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Tweens.h"

void CampSoldier::Awake() {
    _agent = GetComponent<engine::NavMeshAgent>();
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void CampSoldier::MoveToPlatz(engine::Vec3 position, engine::Quat rotation) {
    _platzRotation = rotation;
    if (engine::NavMeshAgent* agent = _agent.Get())
        agent->SetDestination(position);
    _movingToPlatz = true;
    SetWalk(true);
}

void CampSoldier::Update() {
    if (!_movingToPlatz)
        return;
    // Without an agent the soldier counts as arrived at the next Update and turns where it stands.
    engine::NavMeshAgent* agent = _agent.Get();
    // Remaining distance reads infinite while the path is pending, so nothing arrives early.
    if (agent && agent->RemainingDistance() > agent->StoppingDistance())
        return;
    _movingToPlatz = false;
    engine::Tweens::RotateQuat(GetTransform(), _platzRotation, kTurnSeconds);
    SetWalk(false);
}

void CampSoldier::SetWalk(bool walk) {
    if (engine::Animator* animator = _animator.Get())
        animator->SetBool("walk", walk);
}
