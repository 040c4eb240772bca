/*
 * Polls the zone every frame and turns its state into the panels, the need text and the shake of
 * the sign. The lock panels follow the zone directly, while the need text changes only when the
 * shortfall differs from _shownShortfall. Awake stores the resting place of the price, around
 * which each later shake swings.
 */
#include "game/camp/UnlockZoneNotice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != active)
        o->SetActive(active);
}

}  // namespace

void UnlockZoneNotice::Awake() {
    if (!_zone)
        _zone = GetComponent<UnlockZone>();
    if (const engine::RectTransform* price = _price.Get())
        _priceRest = price->AnchoredPosition();
    SetActive(_lockPanel, false);
    if (engine::Text* need = _needText.Get())
        need->GetGameObject().SetActive(false);
}

// Counts only once paying has stopped. With a price of 50 and 30 in the wallet it stays 0 during
// the pay-in, then gives 20 - 0 = 20.
int UnlockZoneNotice::Shortfall() const {
    const UnlockZone* zone = _zone.Get();
    if (!zone || !zone->IsPlayerInside() || zone->IsPaying() || zone->LeftPrice() <= 0)
        return 0;
    return std::max(zone->LeftPrice() - zone->CurrencyHeld(), 0);
}

void UnlockZoneNotice::Update() {
    const UnlockZone* zone = _zone.Get();
    if (!zone)
        return;
    ShowLock(zone->IsLockedByTutorial());
    ShowShortfall(Shortfall());
}

void UnlockZoneNotice::ShowLock(bool locked) {
    SetActive(_lockPanel, locked);
    SetActive(_pricePanel, !locked);
    if (engine::Text* reason = _reasonText.Get(); reason && locked)
        reason->SetText(UnlockZone::TutorialLockReason());
}

void UnlockZoneNotice::ShowShortfall(int shortfall) {
    if (shortfall == _shownShortfall)
        return;
    // Only the step from 0 shakes; a change from 20 to 15 just rewrites the text.
    if (_shownShortfall == 0)
        Shake();
    _shownShortfall = shortfall;
    engine::Text* need = _needText.Get();
    if (!need)
        return;
    need->GetGameObject().SetActive(shortfall > 0);
    need->SetText("need " + std::to_string(shortfall) + " more");
}

// A sideways swing that dies away; no random numbers, so seeded runs stay in step.
void UnlockZoneNotice::Shake() {
    engine::RectTransform* price = _price.Get();
    if (!price)
        return;
    if (_shake)
        engine::Tweens::Kill(_shake);
    const engine::Ref<engine::RectTransform> target(price);
    // The stored rest is used, not the current position, so a shake cut short midway does not
    // shift the price for good.
    const engine::Vec2 rest = _priceRest;
    _shake = engine::Tweens::Float(price, 0, 1, kShakeSeconds, [target, rest](float t) {
                 engine::RectTransform* rect = target.Get();
                 if (!rect)
                     return;
                 // Four full swings, fading through (1 - t): at t = 1/16 the offset is 1 * 15/16 *
                 // 14, about 13.1, and at t = 1 it is 0.
                 const float swing = std::sin(t * kShakeTurns * 2 * std::numbers::pi_v<float>) *
                                     (1 - t) * kShakeWidth;
                 rect->SetAnchoredPosition(rest + engine::Vec2(swing, 0));
             }).SetEase(engine::Ease::Linear);
}
