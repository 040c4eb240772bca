#pragma once
// GameUI::CurrencyInfo: a counter label of the head-up display. It shows a value as it changes
// and punches its scale whenever the value rises while the label is enabled; decreases and the
// value shown on enabling do not punch. Subclasses say which value: MoneyInfo, GearsInfo,
// BulletsInfo.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace GameUI {

class CurrencyInfo : public engine::Behaviour {
public:
    static constexpr float kPunch = 0.2f;
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1;

    // Shows `value` (the handler subclasses subscribe).
    void Currency_OnValueChange(int value);

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_text", _text);
    }

protected:
    // Subscribe to the value's event and show its current value.
    virtual void OnActivate() = 0;
    // Unsubscribe.
    virtual void OnDeactivate() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Text> _text;
    int _prevValue = 0;
    bool _initialized = false;

    void Animate(int value);
};

}  // namespace GameUI
