/*
 * Moves an arrow along a triangle wave and turns the place where it stands into a bonus.
 */
#include "game/ui/raid/AwardBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace {
// A full run across and back takes this many bar widths.
constexpr float kCycleWidths = 2;
constexpr float kArrowHeight = 0.5f;
}  // namespace

void AwardBar::Start() {
    _moving = true;
}

void AwardBar::Update() {
    if (!_moving)
        return;
    // The phase survives StopMove, so a restart goes on from the same place. Phases 0.5, 1 and 1.5
    // give the values 0.5, 1 and 0.5.
    _moveTime += engine::Time::DeltaTime() * _speed;
    // Triangle wave: 0 -> 1 -> 0 over two bar widths.
    _value = 1 - std::abs(std::fmod(_moveTime, kCycleWidths) - 1);
    PlaceArrow();
}

void AwardBar::PlaceArrow() {
    if (engine::RectTransform* arrow = _arrow.Get()) {
        arrow->SetAnchorMin({_value, kArrowHeight});
        arrow->SetAnchorMax({_value, kArrowHeight});
    }
}

float AwardBar::BonusRate() const {
    if (_bonusValues.empty())
        return 0;
    size_t section = 0;
    // A border belongs to the section on its right: with splits 0.3 and 0.7, the value 0.3 gives
    // section 1.
    while (section < _splitValues.size() && _value >= _splitValues[section])
        ++section;
    return _bonusValues[std::min(section, _bonusValues.size() - 1)];
}
