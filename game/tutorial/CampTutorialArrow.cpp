/*
 * Walks the player through a chain of camp goals by moving one target position, which LateUpdate
 * turns the arrow towards. Start picks the lesson from the saved level; after that, unlock and
 * backpack events advance it, and each handler unsubscribes itself before or after setting the
 * next target. Both lessons end in the same fuel and helicopter steps. The shared tutorial lock is
 * closed first and opened again when the lesson allows it.
 */
#include "game/tutorial/CampTutorialArrow.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/camp/CampFuelBase.h"
#include "game/camp/UnlockZone.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"

namespace {

Backpack* BackpackBeside(const engine::Component& arrow) {
    const engine::GameObject* parent = arrow.GetGameObject().Parent();
    return parent ? parent->GetComponentInChildren<Backpack>(true) : nullptr;
}

}  // namespace

void CampTutorialArrow::Start() {
    // Closed for each level at first; a level without a lesson opens it again at the end of Start.
    UnlockZone::SetTutorialLock(true);
    const int level = KeySave::GetInt(KeySave::level);
    UnlockZone::SetTutorialLockReason(level == kFuelLessonLevel ? kFuelLessonLockReason
                                                                : kDumpLessonLockReason);
    _backpack = BackpackBeside(*this);
    _helicopter = engine::SceneManager::FindObjectOfType<CampHelicopter>(true);
    if (const CampFuelBase* fuel = engine::SceneManager::FindObjectOfType<CampFuelBase>(true))
        _fuelPosition = fuel->StoragePosition();
    if (level == kDumpLessonLevel) {
        StartDumpLesson();
        return;
    }
    if (level == kFuelLessonLevel) {
        if (Backpack* backpack = _backpack.Get())
            backpack->OnCountChange.Subscribe(this, &CampTutorialArrow::Backpack_OnCountChange);
        SetTargetPosition(_fuelPosition);
        return;
    }
    UnlockZone::SetTutorialLock(false);
    GetGameObject().SetActive(false);
}

void CampTutorialArrow::StartDumpLesson() {
    CampDumpBase* dump = engine::SceneManager::FindObjectOfType<CampDumpBase>(true);
    _dumpBase = dump;
    UnlockZone* zone = dump ? dump->GetUnlockZone() : nullptr;
    // A missing zone, or one whose object is inactive, counts as already unlocked. Without a dump
    // at all, WorkerStep falls straight through to the fuel step, so the lock still opens.
    if (!zone || !zone->GetGameObject().ActiveSelf()) {
        PointAtWorkerZone();
        WorkerStep();
        return;
    }
    zone->OnUnlock.Subscribe(this, &CampTutorialArrow::DumpUnlockZone_OnUnlock);
    SetTargetPosition(zone->GetTransform().Position());
    // Tops up but does not take away: with 30 left to pay, 12 gears become 30, while 50 stay 50.
    if (Currency::Gears() < zone->LeftPrice())
        Currency::SetGears(zone->LeftPrice());
}

void CampTutorialArrow::DumpUnlockZone_OnUnlock() {
    if (CampDumpBase* dump = _dumpBase.Get()) {
        if (UnlockZone* zone = dump->GetUnlockZone())
            zone->OnUnlock.Unsubscribe(this, &CampTutorialArrow::DumpUnlockZone_OnUnlock);
    }
    // Pointed at now, before the dump's base pops in (its zones move with its scale).
    PointAtWorkerZone();
    StartRoutine(WorkerStepAfterDumpStart());
}

engine::Routine CampTutorialArrow::WorkerStepAfterDumpStart() {
    co_await engine::NextFrame{};
    WorkerStep();
}

void CampTutorialArrow::PointAtWorkerZone() {
    const CampDumpBase* dump = _dumpBase.Get();
    if (const UnlockZone* zone = dump ? dump->BuyWorkerZone() : nullptr)
        SetTargetPosition(zone->GetTransform().Position());
}

// Points nowhere new: the worker zone is pointed at before, the fuel after.
void CampTutorialArrow::WorkerStep() {
    CampDumpBase* dump = _dumpBase.Get();
    UnlockZone* zone = dump ? dump->BuyWorkerZone() : nullptr;
    // A worker already bought, or nothing to buy one from, ends the step by calling the purchase
    // handler directly.
    if (!dump || !zone || dump->WorkerCount() != 0) {
        DumpBase_OnWorkerBuyed();
        return;
    }
    zone->OnUnlock.Subscribe(this, &CampTutorialArrow::DumpBase_OnWorkerBuyed);
    if (Currency::Money() < zone->LeftPrice())
        Currency::SetMoney(zone->LeftPrice());
}

// Reached both as the zone's event and as a plain call from WorkerStep, so it cannot assume that a
// dump, a zone or a subscription exists.
void CampTutorialArrow::DumpBase_OnWorkerBuyed() {
    if (CampDumpBase* dump = _dumpBase.Get()) {
        if (UnlockZone* zone = dump->BuyWorkerZone())
            zone->OnUnlock.Unsubscribe(this, &CampTutorialArrow::DumpBase_OnWorkerBuyed);
    }
    if (Backpack* backpack = _backpack.Get())
        backpack->OnCountChange.Subscribe(this, &CampTutorialArrow::Backpack_OnCountChange);
    SetTargetPosition(_fuelPosition);
    UnlockZone::SetTutorialLock(false);
}

void CampTutorialArrow::Backpack_OnCountChange() {
    Backpack* backpack = _backpack.Get();
    // Counts such as 4 or 6 leave the arrow on the fuel. Once 5 is met, the handler unsubscribes,
    // so later changes do not move the target.
    if (!backpack || backpack->Count() != kHelicopterCount)
        return;
    if (const CampHelicopter* helicopter = _helicopter.Get())
        SetTargetPosition(helicopter->GetTransform().Position());
    backpack->OnCountChange.Unsubscribe(this, &CampTutorialArrow::Backpack_OnCountChange);
}

void CampTutorialArrow::SetTargetPosition(engine::Vec3 position) {
    // The target takes the arrow's height at the time of the call. While that height holds, the
    // arrow turns level and the hide distance is measured along the ground.
    position.y = GetTransform().Position().y;
    _targetPosition = position;
}

void CampTutorialArrow::LateUpdate() {
    engine::Transform& transform = GetTransform();
    transform.LookAt(_targetPosition);
    if (engine::GameObject* visual = _visual.Get())
        visual->SetActive(engine::math::Distance(transform.Position(), _targetPosition) >
                          kHideDistance);
}
