#pragma once
// VolumeSlider: a bar that sets the master volume where it is touched or dragged, its fill
// showing the volume kept in the saved progress. Put it on an image that catches touches; the
// fill is a horizontally filled image above it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIImage.h"

class VolumeSlider : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler {
    ENGINE_COMPONENT(VolumeSlider)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_fill", _fill);
    }

    void OnPointerDown(const engine::PointerEvent& event) override { SetAt(event.position); }
    void OnDrag(const engine::PointerEvent& event) override { SetAt(event.position); }

protected:
    void OnEnable() override { ShowVolume(); }

private:
    engine::Ref<engine::UIImage> _fill;

    void SetAt(engine::Vec2 screenPoint);
    void ShowVolume();
};
