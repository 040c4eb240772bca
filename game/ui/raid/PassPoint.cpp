/*
 * Shows a zone's state by colour and runs the pulse as a routine. The _active flag links the two:
 * Deactivate only clears it, and the routine ends itself when it next checks.
 */
#include "game/ui/raid/PassPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void PassPoint::Activate() {
    _active = true;
    SetColor(kRunning);
    StartRoutine(Pulse());
}

void PassPoint::Deactivate(bool win) {
    _active = false;
    SetColor(win ? kWon : kLost);
}

void PassPoint::SetColor(const engine::Color& color) {
    if (engine::UIImage* image = _image.Get())
        image->SetColor(color);
}

engine::Routine PassPoint::Pulse() {
    float time = 0;
    while (_active) {
        time += engine::Time::DeltaTime();
        // At 1.25 s, f is 0.25 and v is 0.5, so the scale is 1.1.
        const float f = time - std::floor(time);
        // A triangle from 0 up to 1 and back within each second.
        const float v = std::clamp(2 * (0.5f - std::abs(f - 0.5f)), 0.0f, 1.0f);
        GetTransform().SetLocalScale(engine::Vec3(1 + kPulse * v));
        co_await engine::NextFrame{};
    }
    // The loop can end mid-swell, so the normal size is restored here.
    GetTransform().SetLocalScale(engine::Vec3(1));
}
