/*
 * Start flattens the markers into a list and aims at the first one; each Update then moves the
 * figure a step towards the target, picks the next marker on arrival and passes the change in
 * position to the animator. Start must succeed before Update has anything to do, and on failure it
 * disables the component.
 */
#include "game/civilians/CivilMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void CivilMovement::Start() {
    engine::Transform* figure = civil.Get();
    if (!figure || GetTransform().ChildCount() == 0) {
        engine::Log::Error("Civil movement \"" + GetGameObject().Name() +
                           (figure ? "\" has no markers" : "\" has no civil"));
        SetEnabled(false);
        return;
    }
    CollectPoints(GetTransform());
    animator = figure->GetComponentInChildren<engine::Animator>();
    // Index 1 exists here: the list holds this object's transform, and the check above made sure
    // of at least one child.
    target = points[1];
    lastPosition = figure->Position();
}

void CivilMovement::CollectPoints(engine::Transform& transform) {
    points.emplace_back(transform);
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        CollectPoints(transform.GetChild(i));
}

void CivilMovement::Update() {
    engine::Transform* figure = civil.Get();
    const engine::Transform* goal = target.Get();
    if (points.empty() || !figure || !goal)
        return;
    const engine::Vec3 position = engine::math::MoveTowards(figure->Position(), goal->Position(),
                                                            speed * engine::Time::DeltaTime());
    figure->SetPosition(position);
    // MoveTowards does not overshoot but ends on the goal, so such a small arrival distance is
    // enough at any speed.
    if (engine::math::Distance(position, goal->Position()) < kArrived)
        target = GetNextPoint();
    Animate(position);
}

engine::Transform* CivilMovement::GetNextPoint() {
    // With three markers the list has 4 entries and the returned indices run 1, 2, 3, 1, so the
    // wrap skips 0. A single marker gives 1 each time.
    currentPoint = currentPoint + 1 < static_cast<int>(points.size()) ? currentPoint + 1 : 1;
    return points[currentPoint].Get();
}

// Only the sign of each change shows; the values are those of the figure's blend space.
void CivilMovement::Animate(engine::Vec3 position) {
    // A quarter of the speed: 0.5 at the default of 2.
    const float a = speed * 0.5f * 0.5f;
    const float dx = position.x - lastPosition.x;
    const float dz = position.z - lastPosition.z;
    if (engine::Animator* figureAnimator = animator.Get()) {
        figureAnimator->SetFloat("InputHorizontal", dx > 0 ? -a : dx < 0 ? a : 0);
        figureAnimator->SetFloat("InputVertical", dz > 0 ? -a : dz < 0 ? a : 0);
    }
    lastPosition = position;
}
