/*
 * Drives a base from one saved number, the price still due. Awake reads it and either starts the
 * base at once or arms the zone, whose callbacks store each new rest and finally run OnUnlock. On
 * both paths ShowUnlocked comes before StartBase, so derived bases begin work with their object
 * already switched on.
 */
#include "game/camp/CampUnlockBase.h"

#include <climits>
#include <cmath>

#include "engine/prefs/Prefs.h"
#include "engine/routine/Tweens.h"

namespace {

// 2^31: the first float past INT_MAX.
constexpr float kIntRangeEnd = 2147483648.0f;

}  // namespace

int CampUnlockBase::GrowingPrice(int first, float factor, int owned) {
    const float price = static_cast<float>(first) * std::pow(factor, static_cast<float>(owned));
    // A price past the int range (or no number at all) is more than any wallet holds.
    if (std::isnan(price) || price >= kIntRangeEnd)
        return INT_MAX;
    // The bounds differ on purpose: 2^31 no longer fits an int, while -2^31 is INT_MIN itself and
    // converts, so only values below it are clamped.
    if (price < -kIntRangeEnd)
        return INT_MIN;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(price));
}

std::string CampUnlockBase::CountText(int count, int max) {
    return std::to_string(count) + " / " + std::to_string(max);
}

void CampUnlockBase::PopIn(engine::Transform& object, float seconds) {
    object.SetLocalScale(engine::Vec3(0));
    engine::Tweens::Scale(object, engine::Vec3(1), seconds).SetEase(engine::Ease::OutBack);
}

int CampUnlockBase::SavedLeftPrice() const {
    return engine::Prefs::GetInt(UnlockLeftPriceKey(), _unlockPrice);
}

bool CampUnlockBase::IsUnlocked() const {
    return SavedLeftPrice() == 0;
}

void CampUnlockBase::Awake() {
    const int left = SavedLeftPrice();
    ShowUnlocked(left == 0);
    if (left == 0) {
        StartBase();
        return;
    }
    if (UnlockZone* zone = _unlockZone.Get()) {
        engine::Ref<CampUnlockBase> self(this);
        zone->Initialize(
            left,
            [self](int leftCount) {
                if (CampUnlockBase* base = self.Get())
                    base->OnUnlockCountChange(leftCount);
            },
            [self] {
                if (CampUnlockBase* base = self.Get())
                    base->OnUnlock();
            });
    }
}

void CampUnlockBase::OnUnlockCountChange(int leftCount) {
    engine::Prefs::SetInt(UnlockLeftPriceKey(), leftCount);
}

void CampUnlockBase::OnUnlock() {
    // Saved before StartBase runs, so IsUnlocked already answers true to the base's own work.
    engine::Prefs::SetInt(UnlockLeftPriceKey(), 0);
    ShowUnlocked(true);
    // Only a base paid for just now pops in; one found unlocked in Awake skips this and keeps its
    // scale.
    if (engine::GameObject* base = _baseObject.Get())
        PopIn(base->GetTransform(), kShowSeconds);
    StartBase();
}

void CampUnlockBase::ShowUnlocked(bool unlocked) {
    if (UnlockZone* zone = _unlockZone.Get())
        zone->GetGameObject().SetActive(!unlocked);
    if (engine::GameObject* base = _baseObject.Get())
        base->SetActive(unlocked);
}
