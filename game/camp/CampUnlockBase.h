#pragma once
// CampUnlockBase: a camp base that starts locked. It shows either its unlock zone or the
// finished base, keeps the unlock price still due under the base's saved key (absent: the full
// _unlockPrice; 0: unlocked), saves every payment step at once, and runs the base's own work
// (StartBase) once unlocked: at creation, or at the moment the price is paid.
//
// Content fields: "_baseObject", "_unlockZone", "_unlockPrice" (default 100).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/camp/UnlockZone.h"

class CampUnlockBase : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 0.3f;

    void Fields(engine::FieldVisitor& v) override {
        v("_baseObject", _baseObject);
        v("_unlockZone", _unlockZone);
        v("_unlockPrice", _unlockPrice);
    }

    UnlockZone* GetUnlockZone() const { return _unlockZone.Get(); }
    bool IsUnlocked() const;

    // The saved key of the unlock price still due.
    virtual const std::string& UnlockLeftPriceKey() const = 0;

protected:
    void Awake() override;
    virtual void OnUnlock();
    // The base's own work, once per scene load after the unlock.
    virtual void StartBase() {}

    // `first` × `factor` to the power `owned`, in single precision, rounded to the nearest whole
    // number with halves to the even neighbour: 100, 150, 225, 338, 506 for 100 and 1.5.
    static int GrowingPrice(int first, float factor, int owned);
    // "{count} / {max}".
    static std::string CountText(int count, int max);
    // Shows `object` growing from nothing, as bases and tents appear.
    static void PopIn(engine::Transform& object, float seconds);

private:
    engine::Ref<engine::GameObject> _baseObject;
    engine::Ref<UnlockZone> _unlockZone;
    int _unlockPrice = 100;

    int SavedLeftPrice() const;
    void OnUnlockCountChange(int leftCount);
    void ShowUnlocked(bool unlocked);
};
