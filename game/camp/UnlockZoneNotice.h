#pragma once
// UnlockZoneNotice: the sign of an unlock zone says why it takes nothing. While the camp
// guidance keeps the zone locked, the sign shows a lock and what opens it instead of the price.
// While the character stands in the zone with too little to pay the rest, it shows "need N
// more" (N the price left less what the wallet holds) and shakes the price once as that begins.
//
// Content fields: "_zone" (the zone on the same object if none), "_pricePanel" (shown unless
// locked), "_lockPanel" (shown while locked), "_reasonText", "_needText", "_price" (the
// rectangle that shakes).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camp/UnlockZone.h"

class UnlockZoneNotice : public engine::Behaviour {
    ENGINE_COMPONENT(UnlockZoneNotice)
public:
    static constexpr float kShakeSeconds = 0.45f;
    // Sideways swing of the price, in the sign's units (its size is 240).
    static constexpr float kShakeWidth = 14;
    static constexpr float kShakeTurns = 4;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_zone", _zone);
        v("_pricePanel", _pricePanel);
        v("_lockPanel", _lockPanel);
        v("_reasonText", _reasonText);
        v("_needText", _needText);
        v("_price", _price);
    }

    // What the wallet lacks now, 0 when nothing is lacking or the character is not in the zone.
    int Shortfall() const;
    bool IsShaking() const { return engine::Tweens::IsActive(_shake); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<UnlockZone> _zone;
    engine::Ref<engine::GameObject> _pricePanel;
    engine::Ref<engine::GameObject> _lockPanel;
    engine::Ref<engine::Text> _reasonText;
    engine::Ref<engine::Text> _needText;
    engine::Ref<engine::RectTransform> _price;

    int _shownShortfall = 0;
    engine::Vec2 _priceRest{0};
    engine::TweenHandle _shake;

    void ShowLock(bool locked);
    void ShowShortfall(int shortfall);
    void Shake();
};
