#pragma once
// UnlockZone: a patch of ground with a price sign that sells one thing at a time. While the
// camp character stands still in it, it draws money or gears from the wallet at
// _takeCountPerSecond (on average; whole units per frame), shows one coin or gear flying from the
// character into the zone every paying frame, and counts its price down. Each paying frame
// reports the new price to its owner; at 0 it raises OnUnlock, then calls the owner's purchase
// handler, and stops paying until the character leaves and comes back. The owner re-arms it with
// Initialize for the next purchase. Every frame that takes something ticks, rising in a run, and
// the unlock rings a chime.
//
// A zone marked _lockByTutorial ignores the character while the camp guidance holds its lock.
// The flying coins are pure visuals: their templates carry no collectable item and no collider.
//
// Content fields: "_priceWidget" (the sign's transform), "_priceText", "_currencyType"
// (0 money, 1 gears), "_icon" (an image), "_moneyIcon", "_gearsIcon" (sprite names),
// "_moneyColor", "_gearsColor", "_moneyPrefab", "_gearPrefab" (flying visuals),
// "_lockByTutorial", "_takeCountPerSecond" (default 100, above 0).
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/CurrencyType.h"

class CampPlayerController;

class UnlockZone : public engine::Behaviour {
    ENGINE_COMPONENT(UnlockZone)
public:
    static constexpr int kDefaultTakeCountPerSecond = 100;
    static constexpr float kWidgetGrownScale = 1.2f;
    static constexpr float kWidgetScaleSeconds = 0.2f;
    static constexpr float kVisualStartScale = 0.5f;
    static constexpr float kVisualJumpSeconds = 0.3f;
    static constexpr float kVisualGrowSeconds = 0.2f;
    static constexpr const char* kTickSound = "Sounds/Unlock Tick";
    static constexpr const char* kUnlockSound = "Sounds/Unlock Chime";

    // The camp guidance's lock on zones marked _lockByTutorial, set by the camp arrow.
    // Process-wide: it keeps its value across scene loads until the next camp arrow sets it.
    static bool TutorialLock() { return _tutorialLock; }
    static void SetTutorialLock(bool locked) { _tutorialLock = locked; }
    // What opens the locked zones, for their signs.
    static const char* TutorialLockReason() { return _tutorialLockReason; }
    static void SetTutorialLockReason(const char* reason) { _tutorialLockReason = reason; }

    using CountChangeCallback = std::function<void(int)>;
    using UnlockCallback = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override {
        v("_priceWidget", _priceWidget);
        v("_priceText", _priceText);
        v("_currencyType", _currencyType);
        v("_icon", _icon);
        v("_moneyIcon", _moneyIcon);
        v("_gearsIcon", _gearsIcon);
        v("_moneyColor", _moneyColor);
        v("_gearsColor", _gearsColor);
        v("_moneyPrefab", _moneyPrefab);
        v("_gearPrefab", _gearPrefab);
        v("_lockByTutorial", _lockByTutorial);
        v("_takeCountPerSecond", _takeCountPerSecond);
    }

    // Arms (or re-arms) the zone: `price` still to pay, the owner's step and purchase handlers.
    void Initialize(int price, CountChangeCallback countChangeCallback,
                    UnlockCallback unlockCallback);
    int LeftPrice() const { return _leftPrice; }
    CurrencyType GetCurrencyType() const { return _currencyType; }
    bool IsPaying() const { return IsRunning(_takeCurrency); }
    // Whether the camp character stands in the zone (never while the guidance's lock holds).
    bool IsPlayerInside() const { return _playerInside; }
    // What the wallet holds of the zone's currency.
    int CurrencyHeld() const { return CurrencyValue(); }
    // Whether the camp guidance's lock keeps the character out now.
    bool IsLockedByTutorial() const;

    engine::Event<> OnUnlock;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // A pace that is not above 0 would never finish paying: one error line, and the default.
    void Awake() override;

private:
    static inline bool _tutorialLock = false;
    static inline const char* _tutorialLockReason = "";

    engine::Ref<engine::Transform> _priceWidget;
    engine::Ref<engine::Text> _priceText;
    CurrencyType _currencyType = CurrencyType::Money;
    engine::Ref<engine::UIImage> _icon;
    std::string _moneyIcon;
    std::string _gearsIcon;
    engine::Color _moneyColor;
    engine::Color _gearsColor;
    engine::Ref<engine::GameObject> _moneyPrefab;
    engine::Ref<engine::GameObject> _gearPrefab;
    bool _lockByTutorial = false;
    int _takeCountPerSecond = kDefaultTakeCountPerSecond;
    int _leftPrice = 0;
    bool _playerInside = false;
    UnlockCallback _unlockCallback;
    CountChangeCallback _countChangeCallback;
    engine::RoutineHandle _takeCurrency;

    // The player of the contact, or null when the contact is to be ignored.
    CampPlayerController* PlayerOf(engine::Collider& other) const;
    engine::Routine TakeCurrency(engine::Ref<CampPlayerController> player);
    void MoveCurrency(engine::Vec3 start);
    void StopTaking();
    void ScaleWidget(float scale);
    void UpdatePrice();
    void UpdateCurrencyVisual();
    bool KnownCurrency() const;
    void ReportUnknownCurrency() const;
    int CurrencyValue() const;
    void SetCurrencyValue(int value);
};
