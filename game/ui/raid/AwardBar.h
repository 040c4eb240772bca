#pragma once
// AwardBar: the win screen's bonus bar. An arrow runs across the bar and back until stopped;
// the bar's sections, split at fractions of its width, each offer a bonus.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class AwardBar : public engine::Behaviour {
    ENGINE_COMPONENT(AwardBar)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_arrow", _arrow);
        v("_speed", _speed);
        v("_splitValues", _splitValues);
        v("_bonusValues", _bonusValues);
        v("_value", _value);
    }

    void StartMove() { _moving = true; }
    void StopMove() { _moving = false; }
    bool Moving() const { return _moving; }
    // The arrow's position, 0 (left edge) to 1 (right edge).
    float Value() const { return _value; }

    // The bonus of the section under the arrow: entry i of _bonusValues for the first split i
    // the arrow is left of, else the last entry. 0 when the bar offers no bonus at all.
    float BonusRate() const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> _arrow;
    // Bar widths per second.
    float _speed = 1;
    // Ascending section borders as fractions of the bar's width.
    std::vector<float> _splitValues;
    // One entry per section: one more than _splitValues.
    std::vector<float> _bonusValues;
    bool _moving = false;
    float _moveTime = 0;
    float _value = 0;

    void PlaceArrow();
};
