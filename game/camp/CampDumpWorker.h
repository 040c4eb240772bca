#pragma once
// CampDumpWorker: a worker at the scrap dump. Asked for a gear, it works (animation bool
// "extract" on) for _extractTime seconds give or take 20 %, then hands itself to the callback.
//
// Content field: "_extractTime" (mean seconds per gear, default 4).
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class CampDumpWorker : public engine::Behaviour {
    ENGINE_COMPONENT(CampDumpWorker)
public:
    static constexpr float kTimeSpread = 0.2f;

    using ExtractFinish = std::function<void(CampDumpWorker&)>;

    void Fields(engine::FieldVisitor& v) override { v("_extractTime", _extractTime); }

    void ExtractGear(ExtractFinish onExtractFinish);
    bool IsExtracting() const { return _isExtracting; }

protected:
    void Awake() override;

private:
    float _extractTime = 4;
    engine::Ref<engine::Animator> _animator;
    ExtractFinish _onExtractFinish;
    bool _isExtracting = false;

    engine::Routine Extract();
    void SetExtract(bool extract);
};
