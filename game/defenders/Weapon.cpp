/*
 * Turns a soldier's repeated requests to shoot into spaced shots. Shoot refuses during a reload or
 * too soon after the last shot; otherwise it spawns a bullet at the muzzle and hands it target,
 * damage and speed. The last round sets _reloading, and a delayed call clears it and refills the
 * magazine.
 */
#include "game/defenders/Weapon.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Tweens.h"

void Weapon::Awake() {
    _curRounds = _rounds;
}

bool Weapon::Shoot(engine::Vec3 targetPosition) {
    if (_reloading)
        return false;
    const double now = engine::Time::Seconds();
    // At 2 shots per second the gap is 1.0 / 2 = 0.5 s.
    if (now - _lastShootTime < 1.0 / _fireRate)
        return false;
    const WeaponBullet* prefab = _prefab.Get();
    const engine::Transform* muzzle = _shootPoint.Get();
    if (!prefab || !muzzle) {
        engine::Log::Error("Weapon '" + Name() + "' has no bullet template or muzzle");
        return false;
    }
    // Recorded only past the checks above, so a refused shot costs neither time nor a round.
    _lastShootTime = now;
    WeaponBullet& bullet = engine::Instantiate(*prefab, muzzle->Position(), muzzle->Rotation());
    bullet.Init(targetPosition, _damage, _bulletSpeed);
    if (--_curRounds <= 0)
        StartReloading();
    return true;
}

// The reload's end holds a weak reference: the soldier and its weapon go 6 s after death.
void Weapon::StartReloading() {
    _reloading = true;
    OnStartReloading.Raise();
    engine::Tweens::DelayedCall(_reloadTime, [self = engine::Ref<Weapon>(this)] {
        if (Weapon* weapon = self.Get())
            weapon->EndReloading();
    });
}

void Weapon::EndReloading() {
    _reloading = false;
    _curRounds = _rounds;
}
