#pragma once
// Soldier: a defender of the column. From the raid's start it follows the nearest living
// collector, keeping within `_followDistance`, and shoots the living enemy nearest to that
// collector (to itself when it has none, and after every hit it takes). Enemies strike it like a
// collector, but soldiers count for neither win nor loss. At 0 hit points it dies, sinks 3 s
// later and is removed 6 s after death.
//
// States: wait (standing) -> follow (the collector moved away) -> cover (within reach again,
// shooting) -> wait once no living enemy is left.
//
// Needs on its object: a NavMeshAgent and its body collider (the first collider); a weapon
// template and the hand that carries it.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/civilians/Civil.h"
#include "game/civilians/Collector.h"
#include "game/core/IDamageableEnemy.h"
#include "game/core/IHealthable.h"
#include "game/defenders/Weapon.h"
#include "game/enemies/Enemy.h"

class Soldier : public Civil, public IHealthable, public IDamageableEnemy {
    ENGINE_COMPONENT(Soldier)
public:
    enum class State { wait = 0, follow = 1, cover = 2 };

    static constexpr float kFindMinSeconds = 0.8f;
    static constexpr float kFindMaxSeconds = 1.2f;
    static constexpr float kTurnRate = 5;

    void Fields(engine::FieldVisitor& v) override {
        Civil::Fields(v);
        v("_weaponPoint", _weaponPoint);
        v("_weapon", _weapon);
        v("_hp", _hp);
        v("_followDistance", _followDistance);
    }

    float Health() const override { return _curHp / _hp; }
    engine::NavMeshAgent* Agent() const { return _agent.Get(); }
    engine::Transform& TargetTransform() const override { return GetTransform(); }
    State CurrentState() const { return _state; }
    bool IsDead() const { return _dead; }
    float MaxHp() const { return _hp; }
    float FollowDistance() const { return _followDistance; }
    // The soldier's own copy after its first frame; the template before.
    Weapon* GetWeapon() const { return _weapon.Get(); }
    Collector* TargetCivil() const { return _targetCivil.Get(); }
    Enemy* TargetEnemy() const { return _targetEnemy.Get(); }

    // Ignored once the raid has ended and after death; a negative damage heals up to _hp.
    void EnemyHit(Enemy& enemy, float damage, bool punch) override;

    engine::Event<> OnShoot;
    // Walking (true) or standing (false).
    engine::Event<bool> OnChangeMove;
    engine::Event<> OnReloading;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Die() override;

private:
    engine::Ref<engine::Transform> _weaponPoint;
    engine::Ref<Weapon> _weapon;
    float _hp = 100;
    float _followDistance = 3;

    State _state = State::wait;
    float _curHp = 0;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<Collector> _targetCivil;
    engine::Ref<Enemy> _targetEnemy;
    float _curRefindTargetEnemyTime = 0;
    bool _active = false;
    bool _dead = false;

    void Game_OnStartGame();
    void Weapon_OnStartReloading();
    void TargetCivil_OnDie();

    void TakeWeapon();
    void FindTargetCivil();
    void CheckDistanceToTarget();
    void TargetAndShoot();
    void RefindTargetEnemy(bool selfClosest);
    void LookAtTargetEnemy(engine::Vec3 target);
    void StartFollow();
    void TakeCover();
    void Wait();
    void SinkBody();
};
