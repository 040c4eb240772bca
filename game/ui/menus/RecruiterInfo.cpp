/*
 * Reads the soldier template anew on each call and keeps no copy. Health and FollowDistance come
 * from the soldier itself, the other values from its weapon through SoldierWeapon.
 */
#include "game/ui/menus/RecruiterInfo.h"

const Weapon* RecruiterInfo::SoldierWeapon() const {
    // A missing soldier and a soldier without a weapon both end as null, so the weapon getters
    // need only one check.
    const Soldier* soldier = _soldier.Get();
    return soldier ? soldier->GetWeapon() : nullptr;
}

float RecruiterInfo::Health() const {
    const Soldier* soldier = _soldier.Get();
    return soldier ? soldier->MaxHp() : 0;
}

float RecruiterInfo::FollowDistance() const {
    const Soldier* soldier = _soldier.Get();
    return soldier ? soldier->FollowDistance() : 0;
}

float RecruiterInfo::Damage() const {
    const Weapon* weapon = SoldierWeapon();
    return weapon ? weapon->Damage() : 0;
}

float RecruiterInfo::FireRate() const {
    const Weapon* weapon = SoldierWeapon();
    return weapon ? weapon->FireRate() : 0;
}

int RecruiterInfo::Rounds() const {
    const Weapon* weapon = SoldierWeapon();
    return weapon ? weapon->Rounds() : 0;
}

float RecruiterInfo::ReloadTime() const {
    const Weapon* weapon = SoldierWeapon();
    return weapon ? weapon->ReloadTime() : 0;
}
