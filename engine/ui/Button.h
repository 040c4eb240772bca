#pragma once
// Button: a screen control that reports clicks.
//
// How to use: put a Button beside a Graphic (a UIImage or Text that catches touches). Bind
// handlers in the scene with "_onClick" (ButtonHandlers.h), or subscribe in code
// (`button.OnClick.Subscribe(this, &ResetButton::Button_OnClick)`). A press and release over
// the button clicks it when it is interactable: its own flag, enabled on an active object, and
// every CanvasGroup above interactable. While pressed or not interactable it tints its target
// graphic.
//
// Content fields: "_interactable", "_targetGraphic" (default: the Graphic on the same object),
// "_normalColor", "_pressedColor", "_disabledColor" (tints multiplied into the graphic's colour),
// "_onClick" (a list of {"target": object, "method": "Type::Method"}), "_clickSound" (the sound
// every click plays, default "Sounds/Button Tap"; empty for none).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// One scene-editor binding: the handler `method` run on `target`'s object.
struct ButtonBinding {
    Ref<Component> target;
    std::string method;

    void Fields(FieldVisitor& v) {
        v("target", target);
        v("method", method);
    }
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    static constexpr const char* kDefaultClickSound = "Sounds/Button Tap";

    // Raised by every click, after the scene-editor bindings have run.
    Event<> OnClick;

    // Plays the click sound, runs the bindings and raises OnClick when the button is enabled on an
    // active object, whether or not it is interactable (code and the tutorial click on the player's
    // behalf); otherwise does nothing.
    void Click();

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Whether a touch would click it now.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    // The tint the target graphic should show now.
    Color CurrentTint() const;
    // Writes CurrentTint() into the target graphic.
    void ApplyTint() const;

    const std::vector<ButtonBinding>& Bindings() const { return _onClick; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    void Fields(FieldVisitor& v) override;

protected:
    // Resolves the bindings; each one that names no handler, or whose target has no component
    // for it, is reported with one error line and skipped.
    void Awake() override;
    void OnDisable() override { _pressed = false; }

private:
    struct Resolved {
        Ref<Component> component;
        std::function<void(Component&)> call;
    };

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Color _normalColor;
    Color _pressedColor = kPressedTint;
    Color _disabledColor = kDisabledTint;
    std::vector<ButtonBinding> _onClick;
    std::string _clickSound = kDefaultClickSound;
    std::vector<Resolved> _resolved;
    bool _pressed = false;
};

}  // namespace engine
