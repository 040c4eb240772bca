/*
 * Runs the pay-in as a routine: a trigger enter starts TakeCurrency, and an exit or a fresh enter
 * stops it through StopTaking. The routine moves whole units from the wallet to the price, and
 * both are already updated when the owner's count handler runs. The currency type selects the
 * wallet, the look of the sign and the flying template. Initialize has to set a price first, since
 * _leftPrice starts at 0 and a visit pays only from 1 up.
 */
#include "game/camp/UnlockZone.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Tweens.h"
#include "game/camp/CampPlayerController.h"
#include "game/core/Currency.h"

namespace {

// Compared with a squared speed, so it stands for a speed of 0.00001.
constexpr float kStillSquared = 1e-10f;
const engine::Vec3 kVisualLift{0, 1, 0};
constexpr float kVisualJumpHeight = 1;

}  // namespace

void UnlockZone::Awake() {
    if (_takeCountPerSecond <= 0) {
        engine::Log::Error("UnlockZone \"" + GetGameObject().Name() + "\": _takeCountPerSecond " +
                           std::to_string(_takeCountPerSecond) + " is not above 0; using " +
                           std::to_string(kDefaultTakeCountPerSecond));
        _takeCountPerSecond = kDefaultTakeCountPerSecond;
    }
}

// Starts no routine itself: if none is running, a character already inside pays nothing towards
// the new price until the next trigger enter.
void UnlockZone::Initialize(int price, CountChangeCallback countChangeCallback,
                            UnlockCallback unlockCallback) {
    _leftPrice = price;
    _countChangeCallback = std::move(countChangeCallback);
    _unlockCallback = std::move(unlockCallback);
    UpdatePrice();
    UpdateCurrencyVisual();
}

bool UnlockZone::IsLockedByTutorial() const {
    return _lockByTutorial && TutorialLock();
}

CampPlayerController* UnlockZone::PlayerOf(engine::Collider& other) const {
    if (IsLockedByTutorial())
        return nullptr;
    return other.GetComponent<CampPlayerController>();
}

void UnlockZone::OnTriggerEnter(engine::Collider& other) {
    CampPlayerController* player = PlayerOf(other);
    if (!player)
        return;
    // A second enter without an exit must not leave the first pay-in running on its own.
    StopTaking();
    _playerInside = true;
    // With a price of 0 the routine would skip its paying loop and go straight to the unlock, so a
    // sold-out zone must not start it.
    if (_leftPrice >= 1)
        _takeCurrency = StartRoutine(TakeCurrency(player));
    ScaleWidget(kWidgetGrownScale);
}

void UnlockZone::OnTriggerExit(engine::Collider& other) {
    if (!PlayerOf(other))
        return;
    _playerInside = false;
    StopTaking();
    ScaleWidget(1);
}

void UnlockZone::StopTaking() {
    if (_takeCurrency)
        StopRoutine(_takeCurrency);
    _takeCurrency = {};
}

// The character is held as a Ref and tested again after each wait, because it may be gone by the
// next frame. The wait for standing still then ends, and the coins start from the zone instead.
engine::Routine UnlockZone::TakeCurrency(engine::Ref<CampPlayerController> player) {
    // Paying starts once the character stands still; walking on later does not pause it.
    while (player && glm::dot(player->Velocity(), player->Velocity()) >= kStillSquared)
        co_await engine::NextFrame{};
    float budget = 0;
    while (CurrencyValue() >= 1 && _leftPrice > 0) {
        // The fraction of a unit is carried to the next frame, which keeps the pace independent of
        // the frame rate. At 100 per second and frames of 0.016 s the budget is 1.6, takes 1 and
        // keeps 0.6; the next frame it is 2.2, takes 2 and keeps 0.2.
        budget += engine::Time::DeltaTime() * static_cast<float>(_takeCountPerSecond);
        const int take = std::min({CurrencyValue(), _leftPrice, static_cast<int>(budget)});
        budget -= static_cast<float>(take);
        _leftPrice -= take;
        SetCurrencyValue(CurrencyValue() - take);
        // A short frame can take 0 units. Only the tick is skipped then; the handler, the sign and
        // the flying coin still run.
        if (take > 0)
            engine::Audio::Play(kTickSound, GetTransform().Position());
        if (_countChangeCallback)
            _countChangeCallback(_leftPrice);
        UpdatePrice();
        const engine::Vec3 start =
            player ? player->GetTransform().Position() : GetTransform().Position();
        MoveCurrency(start + kVisualLift);
        co_await engine::NextFrame{};
    }
    // An empty wallet also ends the loop. What was paid stays paid, and the next enter goes on
    // from the rest in _leftPrice.
    if (_leftPrice != 0)
        co_return;
    engine::Audio::Play(kUnlockSound, GetTransform().Position());
    OnUnlock.Raise();
    if (_unlockCallback)
        _unlockCallback();
}

void UnlockZone::MoveCurrency(engine::Vec3 start) {
    if (!KnownCurrency()) {
        ReportUnknownCurrency();
        return;
    }
    const engine::GameObject* templ =
        (_currencyType == CurrencyType::Money ? _moneyPrefab : _gearPrefab).Get();
    // Without a template nothing flies, but the payment goes on, since it does not depend on the
    // visual.
    if (!templ)
        return;
    engine::GameObject& visual = engine::ObjectPool::Spawn(
        *templ, start, engine::math::LookRotation(engine::Random::OnUnitSphere()));
    engine::Transform& transform = visual.GetTransform();
    // The growth below leaves a visual at scale 1, so the small start scale is set on every spawn.
    transform.SetLocalScale(engine::Vec3(kVisualStartScale));
    engine::Tweens::Jump(transform, GetTransform().Position(), kVisualJumpHeight, 1,
                         kVisualJumpSeconds)
        .OnComplete([ref = engine::Ref<engine::GameObject>(visual)] {
            if (engine::GameObject* go = ref.Get())
                engine::ObjectPool::Despawn(*go);
        });
    // Growing takes 0.2 s and the jump 0.3 s, so the growth is over before the visual returns to
    // the pool.
    engine::Tweens::Scale(transform, engine::Vec3(1), kVisualGrowSeconds);
}

void UnlockZone::ScaleWidget(float scale) {
    engine::Transform* widget = _priceWidget.Get();
    if (!widget)
        return;
    // Stepping in and out quickly would otherwise leave two tweens pulling the scale towards 1.2
    // and 1 at once.
    engine::Tweens::KillAll(*widget);
    engine::Tweens::Scale(*widget, engine::Vec3(scale), kWidgetScaleSeconds);
}

void UnlockZone::UpdatePrice() {
    if (engine::Text* text = _priceText.Get())
        text->SetText(std::to_string(_leftPrice));
}

void UnlockZone::UpdateCurrencyVisual() {
    if (!KnownCurrency()) {
        ReportUnknownCurrency();
        return;
    }
    const bool gears = _currencyType == CurrencyType::Gears;
    if (engine::UIImage* icon = _icon.Get())
        icon->SetSprite(gears ? _gearsIcon : _moneyIcon);
    if (engine::Text* text = _priceText.Get())
        text->SetColor(gears ? _gearsColor : _moneyColor);
}

bool UnlockZone::KnownCurrency() const {
    return _currencyType == CurrencyType::Money || _currencyType == CurrencyType::Gears;
}

void UnlockZone::ReportUnknownCurrency() const {
    engine::Log::Error("Not set info about " + std::to_string(static_cast<int>(_currencyType)));
}

int UnlockZone::CurrencyValue() const {
    switch (_currencyType) {
        case CurrencyType::Money:
            return Currency::Money();
        case CurrencyType::Gears:
            return Currency::Gears();
    }
    ReportUnknownCurrency();
    // An unknown currency reads as an empty wallet, so the paying loop ends without taking
    // anything.
    return 0;
}

void UnlockZone::SetCurrencyValue(int value) {
    switch (_currencyType) {
        case CurrencyType::Money:
            Currency::SetMoney(value);
            return;
        case CurrencyType::Gears:
            Currency::SetGears(value);
            return;
    }
    ReportUnknownCurrency();
}
