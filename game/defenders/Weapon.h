#pragma once
// Weapon: a soldier's rifle: a magazine of `_rounds`, `_fireRate` shots per second and a reload
// of `_reloadTime` seconds of game time after the last round. The soldier asks it to shoot every
// frame it has a target; the weapon fires a WeaponBullet from its muzzle when a shot is due.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/defenders/WeaponBullet.h"

class Weapon : public engine::Behaviour {
    ENGINE_COMPONENT(Weapon)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_prefab", _prefab);
        v("_shootPoint", _shootPoint);
        v("_rounds", _rounds);
        v("_fireRate", _fireRate);
        v("_damage", _damage);
        v("_bulletSpeed", _bulletSpeed);
        v("_reloadTime", _reloadTime);
    }

    // Fires one bullet towards `targetPosition` unless reloading or the last shot was less than
    // 1 / _fireRate ago (game time); true when it fired. The magazine's last round starts the
    // reload.
    bool Shoot(engine::Vec3 targetPosition);

    int Rounds() const { return _rounds; }
    float FireRate() const { return _fireRate; }
    float Damage() const { return _damage; }
    float BulletSpeed() const { return _bulletSpeed; }
    float ReloadTime() const { return _reloadTime; }
    int CurrentRounds() const { return _curRounds; }
    bool Reloading() const { return _reloading; }

    engine::Event<> OnStartReloading;

protected:
    void Awake() override;

private:
    engine::Ref<WeaponBullet> _prefab;
    engine::Ref<engine::Transform> _shootPoint;
    int _rounds = 30;
    float _fireRate = 2;
    float _damage = 5;
    float _bulletSpeed = 10;
    float _reloadTime = 3;

    int _curRounds = 0;
    double _lastShootTime = 0;
    bool _reloading = false;

    void StartReloading();
    void EndReloading();
};
