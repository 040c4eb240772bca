/*
 * Turns the bindings from the scene into ready calls once, in Awake, and runs them on each click.
 * Pointer events keep `_pressed` up to date and reach Click only while the button is interactable;
 * Click itself asks only for an enabled button on an active object. The tint is worked out from
 * the same state whenever it is asked for, and is written to the graphic only by ApplyTint.
 */
#include "engine/ui/Button.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/ui/ButtonHandlers.h"
#include "engine/ui/GroupState.h"

namespace engine {

namespace {

// "Canvas/Menu/Start": how messages name an object.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* go = object.Parent(); go; go = go->Parent())
        path = go->Name() + "/" + path;
    return path;
}

// The component on the target's object that the handler runs on: the target itself when it
// fits, else the first that does.
Component* HandlerTarget(Component& target, const ButtonHandlers::Handler& handler) {
    if (handler.accepts(target))
        return &target;
    // When several components fit, the first in the object's component order runs the handler.
    for (const auto& c : target.GetGameObject().Components()) {
        if (handler.accepts(*c))
            return c.get();
    }
    return nullptr;
}

}  // namespace

void Button::Awake() {
    if (!_targetGraphic)
        _targetGraphic = GetComponent<Graphic>();
    // Without this, a second Awake would add every binding again and each click would run it
    // twice.
    _resolved.clear();
    std::string where = "Button " + Quote(PathOf(GetGameObject()));
    for (const ButtonBinding& binding : _onClick) {
        const ButtonHandlers::Handler* handler = ButtonHandlers::Find(binding.method);
        if (!handler) {
            Log::Error(where + ": no button handler named " + Quote(binding.method));
            continue;
        }
        Component* target = binding.target.Get();
        Component* runner = target ? HandlerTarget(*target, *handler) : nullptr;
        if (!runner) {
            Log::Error(where + ": handler " + Quote(binding.method) + " has " +
                       (target
                            ? "no component to run on at " + Quote(PathOf(target->GetGameObject()))
                            : std::string("no target object")));
            continue;
        }
        // Looking up names and components here spares each click the search, and reports bad
        // bindings at load instead of at the first click.
        _resolved.push_back({runner, handler->call});
    }
}

void Button::Click() {
    if (!IsActiveAndEnabled())
        return;
    if (!_clickSound.empty())
        Audio::Play(_clickSound);
    // Copies: a handler may destroy or rebind this button.
    std::vector<Resolved> calls = _resolved;
    for (const Resolved& r : calls) {
        // Checked just before each call, since an earlier handler in the list may have destroyed
        // this component.
        if (Component* c = r.component.Get())
            r.call(*c);
    }
    OnClick.Raise();
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && GroupState::At(GetGameObject()).interactable;
}

Color Button::CurrentTint() const {
    // Comes before the pressed test, so a button that is switched off while held shows the
    // disabled colour.
    if (!IsInteractable())
        return _disabledColor;
    return _pressed ? _pressedColor : _normalColor;
}

void Button::ApplyTint() const {
    if (Graphic* graphic = _targetGraphic.Get())
        graphic->SetTint(CurrentTint());
}

void Button::OnPointerDown(const PointerEvent&) {
    _pressed = IsInteractable();
}

void Button::OnPointerUp(const PointerEvent&) {
    _pressed = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    // Asked again here, because the button or a group above it may have changed since the press.
    if (IsInteractable())
        Click();
}

void Button::Fields(FieldVisitor& v) {
    v("_interactable", _interactable);
    v("_targetGraphic", _targetGraphic);
    v("_normalColor", _normalColor);
    v("_pressedColor", _pressedColor);
    v("_disabledColor", _disabledColor);
    v("_onClick", _onClick);
    v("_clickSound", _clickSound);
}

}  // namespace engine
