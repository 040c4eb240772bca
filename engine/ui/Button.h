#pragma once
// Button: a screen control that reports clicks.
//
// How to use: put a Button on an object and subscribe to OnClick
// (`button.OnClick.Subscribe(this, &ResetButton::Button_OnClick)`). The pointer input calls
// Click() when the button is pressed and released; tests call it directly. A disabled button, or
// one on an inactive object, ignores clicks.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    Event<> OnClick;

    // Raises OnClick when the button is enabled on an active object; otherwise does nothing.
    void Click();
};

}  // namespace engine
