/*
 * Swaps the time scale for 0 and back, acting only when windowAway flips, so repeated calls keep
 * _savedScale.
 */
#include "engine/app/FocusPause.h"

#include "engine/core/Time.h"

namespace engine {

void FocusPause::Update(bool windowAway) {
    if (windowAway == _active)
        return;
    _active = windowAway;
    if (_active) {
        _savedScale = Time::TimeScale();
        Time::SetTimeScale(0);
    } else if (Time::TimeScale() == 0) {
        Time::SetTimeScale(_savedScale);
    }
}

}  // namespace engine
