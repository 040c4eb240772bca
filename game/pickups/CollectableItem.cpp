/*
 * Moves an item into a carrier and out again, keeping its collider, parent and flags in step.
 * PutIntoBackpack detaches the item and starts the PickupAnimation coroutine, which ends in Land;
 * TakeFromBackpack cuts such a flight short and uses tweens instead. _flying guards against a
 * second flight, while _inUse tells OnEnable whether the item is new or merely reactivated.
 */
#include "game/pickups/CollectableItem.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Tweens.h"

namespace {

// A triangle over the flight: 0 at the ends, 1 in the middle.
float Lift(float t) {
    // Only the fraction of t counts, so t = 1 wraps to 0 and the lift ends at 0; t = 0.25 gives
    // 0.5.
    const float r = engine::math::Clamp01(t - std::floor(t));
    return 2 * (0.5f - std::abs(r - 0.5f));
}

// What a landing in the carrier sounds like; quick runs of coins and gears climb in pitch.
const char* LandSound(CollectableType type) {
    switch (type) {
        case CollectableType::Fuel:
            return "Sounds/Fuel";
        case CollectableType::Gear:
            return "Sounds/Gear";
        case CollectableType::Money:
            return "Sounds/Coin";
    }
    return "Sounds/Coin";
}

// Normalised linear blend, the short way round.
engine::Quat Blend(engine::Quat from, engine::Quat to, float t) {
    // A quaternion and its negative are the same turn; flipping one when the dot product is
    // negative keeps the blend on the shorter arc.
    if (glm::dot(from, to) < 0)
        to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

void CollectableItem::Awake() {
    _collider = GetComponent<engine::Collider>();
}

void CollectableItem::OnEnable() {
    if (!_inUse)
        ResetAsNew();
}

void CollectableItem::ResetAsNew() {
    _flying = false;
    _pickupCoroutine = {};
    SetColliderEnabled(_colliderActiveOnStart);
    _canPutIntoBackpack = _colliderActiveOnStart;
}

void CollectableItem::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(enabled);
}

void CollectableItem::MakePickable() {
    SetColliderEnabled(true);
    _canPutIntoBackpack = true;
}

void CollectableItem::PutIntoBackpack(engine::Transform& target, engine::Vec3 offset) {
    // A second send in mid-flight would credit the item twice and race two flights.
    if (_flying)
        return;
    // Set before the event is raised, so a listener that sends the item again is turned away by
    // the check above.
    _flying = true;
    _inUse = true;
    OnBackpackPut.Raise();
    _canPutIntoBackpack = false;
    SetColliderEnabled(false);
    engine::Transform& transform = GetTransform();
    transform.SetParent(nullptr, true);
    // Ends tweens still running from a TakeFromBackpack, which would fight the flight over
    // position, rotation and scale.
    engine::Tweens::KillAll(transform);
    _pickupCoroutine = StartRoutine(PickupAnimation(target, offset, kPickupSeconds));
}

engine::Vec3 CollectableItem::GoalOf(const engine::Transform& target, engine::Vec3 offset) const {
    // Offsets turn with the target but ignore its scale: for a target at (10, 0, 0) yawed 180
    // degrees, a total offset of (1, 0, 0) lands at (9, 0, 0).
    return target.Position() + target.Rotation() * (offset + _backpackOffsetPosition);
}

engine::Routine CollectableItem::PickupAnimation(engine::Ref<engine::Transform> target,
                                                 engine::Vec3 offset, float time) {
    engine::Transform& transform = GetTransform();
    const engine::Vec3 startPosition = transform.Position();
    const engine::Quat startRotation = transform.Rotation();
    const engine::Quat landedTurn = engine::math::Euler(_backpackOffsetRotation);
    // Kept from the last frame the carrier lived, so a destroyed carrier still gets a landing.
    engine::Vec3 goal = startPosition;
    engine::Quat goalRotation = startRotation;
    float t = 0;
    co_await engine::NextFrame{};
    for (;;) {
        // Progress is a fraction of the flight: a 0.03 s frame adds 0.1 of a 0.3 s flight. The
        // clamp makes the last step land exactly on the goal.
        t = engine::math::Clamp01(t + engine::Time::DeltaTime() / time);
        if (const engine::Transform* carrier = target.Get()) {
            goal = GoalOf(*carrier, offset);
            goalRotation = carrier->Rotation() * landedTurn;
        }
        transform.SetPosition(startPosition + (goal - startPosition) * t +
                              engine::math::kUp * (kPickupLift * Lift(t)));
        transform.SetRotation(Blend(startRotation, goalRotation, t));
        // Scale runs from 1, whatever it was before: with _backpackScale 0.6 it is 0.8 halfway.
        transform.SetLocalScale(engine::Vec3(1 + (_backpackScale - 1) * t));
        if (t >= 1) {
            Land(target.Get());
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void CollectableItem::Land(engine::Transform* target) {
    if (target)
        GetTransform().SetParent(target, true);
    // Cleared before the event, so a listener may already send the item on.
    _flying = false;
    engine::Audio::Play(LandSound(_type), GetTransform().Position());
    OnBackpackPutAnimEnd.Raise();
}

void CollectableItem::TakeFromBackpack(engine::Vec3 position, engine::Quat rotation, float time) {
    if (_pickupCoroutine)
        StopRoutine(_pickupCoroutine);
    // A stopped coroutine never reaches Land, so the flag is cleared here; OnBackpackPutAnimEnd is
    // not raised for that flight.
    _flying = false;
    _inUse = true;
    engine::Transform& transform = GetTransform();
    transform.SetParent(nullptr, true);
    engine::Tweens::KillAll(transform);
    engine::Tweens::Jump(transform, position, kTakeJumpPower, 1, time);
    engine::Tweens::RotateQuat(transform, rotation, time);
    engine::Tweens::Scale(transform, engine::Vec3(1), time);
}
