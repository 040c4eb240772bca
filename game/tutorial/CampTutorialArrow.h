#pragma once
// CampTutorialArrow: the guidance of the first two camp visits, an arrow riding on the character
// that points at the next thing to do. The saved "level" picks the lesson:
//   1  to the fuel, then (at a backpack of exactly 5 items) to the helicopter; zones marked
//      _lockByTutorial stay locked for the whole visit.
//   2  to the dump's unlock zone (gears topped up to its price), to its worker zone (money
//      topped up to its price), then to the fuel and the helicopter; the lock opens at the fuel
//      step. Steps already done (dump unlocked, a worker bought) are skipped.
//   any other: no arrow, no lock.
// The worker step runs the frame after the dump unlocks, once the dump has armed its worker
// zone: the zone raises OnUnlock before it calls the dump's purchase handler.
//
// Content field: "_visual" (the visible arrow, hidden within 1.5 units of the target). The
// backpack is found among the children of the arrow's parent.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/camp/Backpack.h"
#include "game/camp/CampDumpBase.h"
#include "game/camp/CampHelicopter.h"

class CampTutorialArrow : public engine::Behaviour {
    ENGINE_COMPONENT(CampTutorialArrow)
public:
    static constexpr float kHideDistance = 1.5f;
    static constexpr int kFuelLessonLevel = 1;
    static constexpr int kDumpLessonLevel = 2;
    static constexpr int kHelicopterCount = 5;
    // What opens the locked zones, as their signs say it.
    static constexpr const char* kFuelLessonLockReason = "OPENS AFTER NEXT RAID";
    static constexpr const char* kDumpLessonLockReason = "OPENS AFTER SCRAP DUMP";

    void Fields(engine::FieldVisitor& v) override { v("_visual", _visual); }

    engine::Vec3 TargetPosition() const { return _targetPosition; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> _visual;
    engine::Vec3 _targetPosition{0};
    engine::Vec3 _fuelPosition{0};
    engine::Ref<CampHelicopter> _helicopter;
    engine::Ref<Backpack> _backpack;
    engine::Ref<CampDumpBase> _dumpBase;

    void StartDumpLesson();
    void DumpUnlockZone_OnUnlock();
    engine::Routine WorkerStepAfterDumpStart();
    void PointAtWorkerZone();
    void WorkerStep();
    void DumpBase_OnWorkerBuyed();
    void Backpack_OnCountChange();
    void SetTargetPosition(engine::Vec3 position);
};
