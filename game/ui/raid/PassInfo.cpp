/*
 * Builds one point per fight zone at start, then lets the zone manager's events drive them. A
 * point's place in the list is its zone's id, so each event looks up the current id and recolours
 * that point. Without a manager or a template the row stays empty and subscribes to nothing.
 */
#include "game/ui/raid/PassInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "game/battle/FightZone.h"
#include "game/battle/FightZoneManager.h"

void PassInfo::Start() {
    FightZoneManager* manager = FightZoneManager::Instance();
    if (!manager) {
        // A scene without fights (a test stage, a menu backdrop) shows an empty row.
        engine::Log::Warning("Pass info '" + Name() + "': no fight zone manager, no points");
        return;
    }
    const PassPoint* prefab = _passPointPrefab.Get();
    if (!prefab) {
        engine::Log::Error("Pass info '" + Name() + "' has no point template");
        return;
    }
    for (int i = 0; i < manager->TotalZones(); ++i)
        _points.emplace_back(
            engine::Instantiate(*prefab, {0, 0, 0}, engine::math::Identity(), &GetTransform()));
    // The row sizes itself to the new points once, then keeps that layout.
    engine::Tweens::DelayedCall(
        engine::Time::DeltaTime(),
        [self = engine::Ref<PassInfo>(this)] {
            if (PassInfo* row = self.Get())
                row->FreezeLayout();
        },
        true);
    manager->OnZoneActivate.Subscribe(this, &PassInfo::FightZoneManager_OnZoneActivate);
    manager->OnZoneDeactivate.Subscribe(this, &PassInfo::FightZoneManager_OnZoneDeactivate);
    // A zone that became active before the subscription above raised its event unheard, so its
    // point is started by hand.
    if (manager->IsActiveZone()) {
        if (PassPoint* point = CurrentPoint())
            point->Activate();
    }
}

void PassInfo::OnDestroy() {
    if (FightZoneManager* manager = FightZoneManager::Instance()) {
        manager->OnZoneActivate.Unsubscribe(this, &PassInfo::FightZoneManager_OnZoneActivate);
        manager->OnZoneDeactivate.Unsubscribe(this, &PassInfo::FightZoneManager_OnZoneDeactivate);
    }
}

void PassInfo::FreezeLayout() {
    if (auto* fitter = GetComponent<engine::ContentSizeFitter>())
        fitter->SetEnabled(false);
}

PassPoint* PassInfo::CurrentPoint() const {
    const FightZoneManager* manager = FightZoneManager::Instance();
    // An id outside the row is harmless: a negative one turns into a huge index, and Point answers
    // null for any index past the end.
    return manager ? Point(static_cast<size_t>(manager->CurZoneId())) : nullptr;
}

void PassInfo::FightZoneManager_OnZoneActivate(FightZone&) {
    if (PassPoint* point = CurrentPoint())
        point->Activate();
}

// The manager moves on only after this event, so the current point is the ended zone's.
void PassInfo::FightZoneManager_OnZoneDeactivate(FightZone& zone) {
    if (PassPoint* point = CurrentPoint())
        point->Deactivate(zone.WinFight());
}
