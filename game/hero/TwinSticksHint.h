#pragma once
// TwinSticksHint: the first hero raid's word on the two sticks ("LEFT: WALK", "RIGHT: SPIN THE
// MACE"). It shows while the raid runs until the player has both walked and spun for a moment,
// then hides for good: the saved kDoneKey remembers it across raids.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TwinSticksHint : public engine::Behaviour {
    ENGINE_COMPONENT(TwinSticksHint)
public:
    static constexpr const char* kDoneKey = "heroSticksHint";
    // Seconds of use of each stick that count as learnt.
    static constexpr float kLearntSeconds = 0.5f;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_hint", _hint);
    }

    static bool Done();

protected:
    void Update() override;

private:
    engine::Ref<engine::GameObject> _hint;
    float _walked = 0;
    float _spun = 0;

    void Show(bool shown);
};
