#pragma once
// AutoTapper: presses the raid screens' buttons (start, claim, retry) the way a person does. A
// button counts once it is shown and would take a touch at its centre; after a reaction time the
// finger goes down there for one frame and comes up the next, which the screen sees as a click.
#include <string_view>

#include "app/AutoFinger.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class AutoTapper {
public:
    static constexpr float kReactionSeconds = 0.6f;

    // Works the finger towards a tap on the first button showing; false when none shows.
    bool Update(AutoFinger& finger, float frameSeconds);
    // The same for one given button; false when it is not there to be pressed.
    bool Tap(AutoFinger& finger, float frameSeconds, engine::Button& button);
    // Whether a finger could press `button` now.
    static bool CanTap(const engine::Button& button);
    // Forgets any tap in progress (the finger was used for something else).
    void Reset();

private:
    engine::Ref<engine::Button> _button;
    float _waited = 0;
    bool _pressed = false;

    bool Press(AutoFinger& finger, float frameSeconds, engine::Button* button, engine::Vec2 point);
};
