/*
 * Each Update passes the frame time to Step, which stores the stick as a vector on the ground
 * plane, moves the object and then calls Turn. Turn reads the inputValue that Step has just
 * written, so it must run after it.
 */
#include "game/camp/MovementNavMesh.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/camp/CampInput.h"

namespace Kestrum {

void MovementNavMesh::Awake() {
    joystick = engine::SceneManager::FindObjectOfType<engine::FloatingJoystick>(true);
    animator = GetComponent<engine::Animator>();
}

void MovementNavMesh::Update() {
    Step(engine::Time::DeltaTime());
}

void MovementNavMesh::Step(float dt) {
    const engine::Vec2 stick = CampInput::StickDirection(joystick.Get());
    inputValue = engine::Vec3(stick.x, 0, stick.y);
    inputSqrMagnitude = glm::dot(inputValue, inputValue);
    // Compares squares, 0.01 being 0.1 squared. The return also keeps a zero vector from
    // LookRotation in Turn.
    if (inputSqrMagnitude < kMinSqrMagnitude)
        return;
    engine::Transform& transform = GetTransform();
    const engine::Vec3 position = transform.Position();
    const engine::Vec3 candidate = position + inputValue * (dt * speed);
    engine::NavMeshHit hit;
    // A mesh point closer than 0.02 units to the current position is not taken, but the turn below
    // still runs.
    if (engine::NavMesh::SamplePosition(candidate, kSampleDistance, hit,
                                        engine::NavMesh::kAllAreas) &&
        engine::math::Distance(hit.position, position) >= kMinStep)
        transform.SetPosition(hit.position);
    Turn(dt);
}

void MovementNavMesh::Turn(float dt) {
    engine::Transform& transform = GetTransform();
    const engine::Quat toward = engine::math::LookRotation(inputValue);
    // At 7 radians per second a frame of 0.02 s allows 0.14 radians, about 8 degrees.
    const float maxDegrees = glm::degrees(angularSpeed * dt);
    transform.SetRotation(engine::math::RotateTowards(transform.Rotation(), toward, maxDegrees));
}

}  // namespace Kestrum
