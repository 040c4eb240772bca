#pragma once
// PassPoint: one point of the head-up display's fight-zone row. It pulses yellow while its zone
// runs and turns green for a won fight, red for a lost one.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UIImage.h"

class PassPoint : public engine::Behaviour {
    ENGINE_COMPONENT(PassPoint)
public:
    static constexpr engine::Color kRunning{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kWon{0, 1, 0, 1};
    static constexpr engine::Color kLost{1, 0, 0, 1};
    // The pulse swells the point by this share of its size, once a second.
    static constexpr float kPulse = 0.2f;

    void Activate();
    void Deactivate(bool win);
    bool Running() const { return _active; }

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_image", _image);
    }

private:
    engine::Ref<engine::UIImage> _image;
    bool _active = false;

    void SetColor(const engine::Color& color);
    engine::Routine Pulse();
};
