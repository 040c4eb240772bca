#pragma once
// MinigunHeating: the heat bar of the head-up display; its image fills as the minigun heats.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "game/helicopter/Minigun.h"

class MinigunHeating : public engine::Behaviour {
    ENGINE_COMPONENT(MinigunHeating)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_fillImage", _fillImage);
    }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::UIImage> _fillImage;
};
