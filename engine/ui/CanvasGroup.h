#pragma once
// CanvasGroup: opacity and touch handling for an interface object and everything under it.
//
// How to use: put it on the root of a panel; fade it with UiTweens::Fade or SetAlpha, and turn off
// Interactable / BlocksRaycasts to let touches pass through a hidden panel.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    // Opacity in [0, 1]; values outside are clamped.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // Whether the controls under it react to input.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Whether it catches touches at all, or lets them fall through to what lies behind.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    void Fields(FieldVisitor& v) override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine
