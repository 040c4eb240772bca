/*
 * Moves the rig after the centre of the living collectors and bobs its container separately. Each
 * frame Follow refreshes the target first, then eases towards target plus offset.
 */
#include "game/helicopter/Helicopter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/civilians/Collector.h"
#include "game/core/GameBalance.h"

Helicopter* Helicopter::Instance() {
    return _instance.Get();
}

engine::Vec3 Helicopter::OffsetPosition() const {
    return GetTransform().Rotation() * engine::Vec3(0, _height, -_height);
}

void Helicopter::Awake() {
    _instance = this;
    // Start exactly at the offset, so nothing moves before the first collector is known.
    _targetPosition = GetTransform().Position() - OffsetPosition();
}

void Helicopter::Update() {
    Bob();
    Follow();
}

void Helicopter::Bob() {
    engine::Transform* container = _container.Get();
    if (!container)
        return;
    // A triangle wave: with a period of 6, y is 0 at 0 s, 0.5 at 1.5 s, 1 at 3 s and 0 again at 6
    // s.
    const float half = kBobPeriod / 2;
    const auto t = static_cast<float>(std::fmod(engine::Time::Seconds(), kBobPeriod));
    const float y = (half - std::abs(t - half)) / half * kBobHeight;
    container->SetLocalPosition({0, y, 0});
}

void Helicopter::Follow() {
    UpdateTarget();
    engine::Transform& transform = GetTransform();
    const float dt = engine::Time::DeltaTime();
    const engine::Vec3 desired = _targetPosition + OffsetPosition();
    const engine::Vec3 current = transform.Position();
    // At dt 0.02 a gap of 5 gives a step of 0.1, while a gap of 30 gives 0.6, cut to 0.2 by the
    // speed limit. Clamping dt prevents overshoot on a long frame.
    const engine::Vec3 step = current + (desired - current) * std::clamp(dt, 0.0f, 1.0f);
    transform.SetPosition(engine::math::MoveTowards(current, step, kMaxSpeed * dt));
}

void Helicopter::UpdateTarget() {
    GameBalance* balance = GameBalance::Instance();
    if (!balance)
        return;
    const std::vector<Collector*> alive = balance->AliveCivilians();
    // With nobody alive the last target stays, and the division below never sees zero.
    if (alive.empty())
        return;
    engine::Vec3 sum{0};
    for (const Collector* collector : alive)
        sum += collector->GetTransform().Position();
    _targetPosition = sum / static_cast<float>(alive.size());
}
