#pragma once
// Enemy: a figure on foot that walks to the nearest collector or soldier and strikes it. It waits
// for the raid's start, then sets off when a target comes within _startMoveDistance ("distance")
// or when its EnemyMoveZone releases it ("zone"). Bullets, explosions and the mace hurt it; at 0
// hit points it falls apart (EnemyCutting) or goes limp (Ragdoll), leaves a blob, throws a coin
// to the nearest collector and stays in the scene. Dead is final: every later hit is ignored.
//
// Needs on its object: a NavMeshAgent, its body collider (the first collider of the object), and
// an EnemyCutting or a Ragdoll; an HPBar among its children (shown only when _hp > 1) and a coin
// template. What is missing is reported once and its step skipped.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/IDamageableExplosion.h"
#include "game/core/IHealthable.h"
#include "game/core/IThreat.h"
#include "game/enemies/EnemyMoveZone.h"
#include "game/pickups/MoneyCollectableItem.h"
#include "game/world/HPBar.h"

class Enemy : public engine::Behaviour,
              public IHealthable,
              public IDamageableExplosion,
              public IThreat {
    ENGINE_COMPONENT(Enemy)
public:
    // Marks bosses; no behaviour depends on it.
    enum class EnemyType { simple = 0, boss = 1 };
    enum class MoveTrigger { distance = 0, zone = 1 };
    enum class State { idle = 0, move = 1, attack = 2 };

    // Seconds a strike keeps the enemy standing, and the spread of the target searches.
    static constexpr float kAttackingSeconds = 0.5f;
    static constexpr float kFindMinSeconds = 0.8f;
    static constexpr float kFindMaxSeconds = 1.2f;
    // Death pushes: bullets and explosions, the unused civil hit.
    static constexpr float kHitForce = 2000;
    static constexpr float kCivilHitForce = 500;
    // Mace hits closer together than this (game time) count once.
    static constexpr float kMaceHitInterval = 0.2f;
    // The coin: its lift, scale and spread, and its jump.
    static constexpr float kCoinLift = 1;
    static constexpr float kCoinScale = 1.5f;
    static constexpr float kCoinSpread = 2;
    static constexpr float kCoinJumpPower = 2;
    static constexpr float kCoinJumpSeconds = 0.5f;
    static constexpr const char* kDieSound = "Sounds/Enemy Death";

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_enemyType", _enemyType);
        v("_hp", _hp);
        v("_moveTrigger", _moveTrigger);
        v("_startMoveDistance", _startMoveDistance);
        v("_startMoveZone", _startMoveZone);
        v("_attackDistance", _attackDistance);
        v("_attackCooldown", _attackCooldown);
        v("_damage", _damage);
        v("_moneyPrefab", _moneyPrefab);
    }

    // Current over maximum hit points; negative after a mace hit that kills.
    float Health() const override { return _curHp / static_cast<float>(_hp); }
    bool IsDead() const { return _dead; }
    EnemyType Type() const { return _enemyType; }
    State CurrentState() const { return _state; }
    bool Moving() const { return _moving; }
    float CurrentHp() const { return _curHp; }
    float AttackDistance() const { return _attackDistance; }
    // The transform being walked to, or null.
    engine::Transform* TargetObject() const { return _targetObject.Get(); }
    bool Fallen() const override { return _dead; }
    // Its state stays idle while it walks to its first strike, so moving is what counts.
    engine::Transform* ClosingOn() const override {
        return _dead || !_moving ? nullptr : _targetObject.Get();
    }

    // Damage is clamped to what is left (never below 0 hit points, never healing); the hit that
    // leaves exactly 0 kills with a push along `direction`.
    void BulletHit(float damage, engine::Vec3 direction);
    // As BulletHit; the push leads away from the blast.
    void ExplosionHit(float damage, engine::Vec3 explosionPoint) override;
    // Only its own body collider counts as the enemy; its bones are loose parts.
    bool HurtThroughChildren() const override { return false; }
    void CivilHit(float damage, engine::Vec3 direction);
    // One hit point per hit, at most one hit per kMaceHitInterval.
    void MaceHit(engine::Vec3 point, engine::Vec3 force);
    // Sets the enemy walking unless it already walks or is disabled (dead).
    void StartMoving();

    engine::Event<> OnStartMove;
    engine::Event<> OnStopMove;
    engine::Event<> OnAttack;

protected:
    void Awake() override;
    void Start() override;

    // The strike: hits the target's IDamageableEnemy directly.
    virtual void Attack();

    float _attackCooldown = 1;
    float _damage = 10;
    bool _attacking = false;
    engine::Ref<engine::Transform> _targetObject;

private:
    EnemyType _enemyType = EnemyType::simple;
    int _hp = 1;
    MoveTrigger _moveTrigger = MoveTrigger::distance;
    float _startMoveDistance = 10;
    engine::Ref<EnemyMoveZone> _startMoveZone;
    float _attackDistance = 0.5f;
    engine::Ref<MoneyCollectableItem> _moneyPrefab;

    State _state = State::idle;
    float _curHp = 0;
    float _curFindCivilCooldown = 0;
    float _curDamageCooldown = 0;
    double _lastDamageTime = 0;
    bool _moving = false;
    bool _active = false;
    bool _dead = false;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<HPBar> _hpBar;

    void Update() override;

    void Game_OnStartGame();
    void Game_OnEndGame();

    void FindTarget();
    void Walk(const engine::Transform& target);
    void CheckStrike(const engine::Transform& target);
    void StopMoving();
    void SetAgentStopped(bool stopped);

    // The shared damage rule of bullets, explosions and civil hits; true when it killed.
    bool TakeDamage(float damage);
    void Die(engine::Vec3 force);
    void BreakBody(engine::Vec3 force);
    void DropCoin();
    // The coin's jump is over: it flies on to the nearest collector, if one lives.
    static void CoinLanded(engine::Ref<MoneyCollectableItem> coin, engine::Vec3 landing);
};
