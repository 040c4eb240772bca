/*
 * Writes a changing number into a label and punches the label's scale on a rise. Subclasses
 * connect their value's event to Currency_OnValueChange.
 */
#include "game/ui/raid/CurrencyInfo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Tweens.h"

namespace GameUI {

void CurrencyInfo::OnEnable() {
    OnActivate();
    // Set after OnActivate, so Animate ignores the value shown while enabling.
    _initialized = true;
}

void CurrencyInfo::OnDisable() {
    OnDeactivate();
    _initialized = false;
}

void CurrencyInfo::Currency_OnValueChange(int value) {
    if (engine::Text* text = _text.Get())
        text->SetText(std::to_string(value));
    Animate(value);
    _prevValue = value;
}

void CurrencyInfo::Animate(int value) {
    engine::Text* text = _text.Get();
    if (!_initialized || value <= _prevValue || !text)
        return;
    engine::Transform& label = text->GetTransform();
    label.SetLocalScale(engine::Vec3(1));
    // A punch cut off midway would go on changing the scale under the new one.
    engine::Tweens::KillAll(label);
    engine::Tweens::PunchScale(label, engine::Vec3(kPunch), kPunchSeconds, kPunchVibrato,
                               kPunchElasticity);
}

}  // namespace GameUI
