#pragma once
// CampStickFade: the camp's floating stick steps back while the character pays. The stick is
// drawn under the finger, often right over the zone sign the character stands on; while any
// unlock zone takes a payment the stick's group fades to kPayingAlpha, and back to full after.
//
// Content field: "_group" (the stick's drawn parts, a CanvasGroup that takes no touches itself).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/camp/UnlockZone.h"

class CampStickFade : public engine::Behaviour {
    ENGINE_COMPONENT(CampStickFade)
public:
    static constexpr float kPayingAlpha = 0.2f;
    // Opacity change per second.
    static constexpr float kFadeRate = 5;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_group", _group);
    }

    // Whether any zone of the scene is taking a payment now.
    bool AnyZonePaying() const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::CanvasGroup> _group;
    std::vector<engine::Ref<UnlockZone>> _zones;
};
