#include "game/world/DestroyableCarAsBarrier.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void DestroyableCarAsBarrier::Awake() {
    _barrier = GetComponentInParent<Barrier>();
    _car = GetComponent<DestroyableCar>();
    if (DestroyableCar* car = _car.Get())
        car->OnHit.Subscribe(this, &DestroyableCarAsBarrier::Car_OnHit);
}

void DestroyableCarAsBarrier::Start() {
    DestroyableCar* car = _car.Get();
    const Barrier* barrier = _barrier.Get();
    if (car && barrier)
        car->SetHp(barrier->Hp());
}

// A blast reports the hit points the car had left, which may be below 0.
void DestroyableCarAsBarrier::Car_OnHit(float damage, engine::Vec3) {
    if (Barrier* barrier = _barrier.Get())
        barrier->ApplyDamage(std::max(damage, 0.0f));
}
