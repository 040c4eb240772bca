#pragma once
// PassInfo: the head-up display's row of fight-zone points, one per zone in zone order. The
// point of the running zone pulses yellow; an ended zone's point turns green (won) or red (lost).
//
// The row counts the zones on its own first frame, so it must start after the zones have
// registered (the display shows only once the raid has begun).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/raid/PassPoint.h"

class FightZone;

class PassInfo : public engine::Behaviour {
    ENGINE_COMPONENT(PassInfo)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_passPointPrefab", _passPointPrefab);
    }

    size_t PointCount() const { return _points.size(); }
    PassPoint* Point(size_t index) const {
        return index < _points.size() ? _points[index].Get() : nullptr;
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<PassPoint> _passPointPrefab;
    std::vector<engine::Ref<PassPoint>> _points;

    void FreezeLayout();
    void FightZoneManager_OnZoneActivate(FightZone& zone);
    void FightZoneManager_OnZoneDeactivate(FightZone& zone);
    PassPoint* CurrentPoint() const;
};
