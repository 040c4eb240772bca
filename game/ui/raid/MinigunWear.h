#pragma once
// MinigunWear: the wear bar of the head-up display; its image fills with the wear the minigun
// reports.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "game/helicopter/Minigun.h"

class MinigunWear : public engine::Behaviour {
    ENGINE_COMPONENT(MinigunWear)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_fillImage", _fillImage);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::UIImage> _fillImage;
    engine::Ref<Minigun> _minigun;

    void Minigun_OnWearChange(float wear);
};
