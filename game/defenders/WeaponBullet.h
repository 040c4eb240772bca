#pragma once
// WeaponBullet: a soldier's bullet. It flies level at the muzzle's height towards where the
// target stood, tests the stretch it covered each frame with a ray against `_checkLayers`, and
// at its first solid hit strikes an enemy, sets off a barrel or pushes a loose body, then stops.
// A trigger met first lets it fly on. It stops, too, after 2 s of age counted in physics steps
// per frame; a stopped bullet stays 1 s and is removed.
//
// `_checkLayers` names the layers the ray sees; the shipped bullet leaves out "Civil", so shots
// pass through the soldiers and collectors in front of the muzzle.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

class WeaponBullet : public engine::Behaviour {
    ENGINE_COMPONENT(WeaponBullet)
public:
    static constexpr float kMaxAge = 2;
    static constexpr float kRemoveDelay = 1;
    static constexpr float kPushImpulse = 1;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_checkLayers", _checkLayers);
    }

    // Turns the bullet level towards `targetPosition` and sets it flying. A target straight
    // above or below keeps the muzzle's own horizontal heading.
    void Init(engine::Vec3 targetPosition, float damage, float speed);

    bool Active() const { return _active; }
    float Damage() const { return _damage; }
    float MoveTime() const { return _moveTime; }
    engine::LayerMask CheckMask() const { return _checkMask; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<std::string> _checkLayers;

    engine::LayerMask _checkMask = 0;
    float _damage = 0;
    float _speed = 0;
    engine::Vec3 _prevPosition{0};
    float _moveTime = 0;
    bool _active = false;

    void Move();
    void CheckHitCollider(const engine::RaycastHit& hit);
    void Stop();
};
