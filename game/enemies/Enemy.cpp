/*
 * Runs one enemy from waiting to death. Update does nothing until the start event arrives, then
 * counts down the strike cooldown, searches for a target on a timer and, while the enemy moves,
 * walks and strikes. Each hit method lowers the hit points in its own way and ends in Die when
 * they run out. _dead closes the hit methods, while _moving, _state and _attacking together decide
 * when the agent may walk.
 */
#include "game/enemies/Enemy.h"

#include <algorithm>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Tweens.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/IDamageableEnemy.h"
#include "game/enemies/EnemyCutting.h"
#include "game/enemies/EnemyMoveZone.h"
#include "game/enemies/Ragdoll.h"
#include "game/world/Particles.h"

namespace {

// Below this length a vector has no direction.
constexpr float kNoLength = 1e-5f;

// A vector too short to normalise gives zero instead of dividing by almost nothing, so an
// explosion at the enemy's own position kills without a push.
engine::Vec3 UnitOrZero(engine::Vec3 v) {
    return engine::math::Magnitude(v) <= kNoLength ? engine::Vec3{0} : engine::math::Normalized(v);
}

}  // namespace

void Enemy::Awake() {
    _curHp = static_cast<float>(_hp);
    _agent = GetComponent<engine::NavMeshAgent>();
    SetAgentStopped(true);
    _hpBar = GetComponentInChildren<HPBar>(true);
    if (HPBar* bar = _hpBar.Get()) {
        bar->GetGameObject().SetActive(_hp > 1);
    } else {
        engine::Log::Error("Enemy '" + Name() + "' has no health bar among its children");
    }
    // Only zone enemies register here; they stand until StartMoving is called from outside,
    // because FindTarget never starts them by distance.
    if (_moveTrigger == MoveTrigger::zone) {
        if (EnemyMoveZone* zone = _startMoveZone.Get()) {
            zone->AddEnemy(*this);
        } else {
            engine::Log::Error("Enemy '" + Name() +
                               "' starts by zone but has no _startMoveZone; it waits for good");
        }
    }
}

void Enemy::Start() {
    if (GameBalance* balance = GameBalance::Instance())
        balance->AddEnemy(*this);
    if (Game* game = Game::Instance()) {
        game->OnStartGame.Subscribe(this, &Enemy::Game_OnStartGame);
        game->OnEndGame.Subscribe(this, &Enemy::Game_OnEndGame);
    }
}

void Enemy::Game_OnStartGame() {
    _active = true;
}

void Enemy::Game_OnEndGame() {
    StopMoving();
}

void Enemy::Update() {
    if (!_active)
        return;
    if (_curDamageCooldown > 0)
        _curDamageCooldown -= engine::Time::DeltaTime();
    // The search runs before the _moving test because it may start or stop the enemy, and the rest
    // of this frame must follow that result.
    FindTarget();
    if (!_moving)
        return;
    if (const engine::Transform* target = _targetObject.Get()) {
        Walk(*target);
        CheckStrike(*target);
    }
}

// The cooldown starts at 0, so the first search falls on the first active frame. Later ones come
// after a random 0.8 to 1.2 seconds, which spreads the searches of many enemies over different
// frames; in between the old target is kept.
void Enemy::FindTarget() {
    if (_curFindCivilCooldown > 0) {
        _curFindCivilCooldown -= engine::Time::DeltaTime();
        return;
    }
    _curFindCivilCooldown = engine::Random::Range(kFindMinSeconds, kFindMaxSeconds);
    const GameBalance* balance = GameBalance::Instance();
    const engine::Vec3 position = GetTransform().Position();
    engine::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    if (balance) {
        for (IDamageableEnemy* target : balance->DamageableEnemies()) {
            engine::Transform& transform = target->TargetTransform();
            const float distance = engine::math::Distance(transform.Position(), position);
            // The strict comparison keeps the earlier entry when two targets are equally far away.
            if (distance < best) {
                best = distance;
                nearest = &transform;
            }
        }
    }
    if (!nearest) {
        _targetObject.Reset();
        StopMoving();
        return;
    }
    // An enemy already moving switches to the nearest target at whatever distance. A standing one
    // needs the distance trigger: with _startMoveDistance 10, a target at 9.9 sets it off and one
    // at exactly 10 does not.
    if (_moving || (_moveTrigger == MoveTrigger::distance && best < _startMoveDistance)) {
        _targetObject = nearest;
        StartMoving();
    }
}

// One unit short of the target, on the enemy's side of it.
void Enemy::Walk(const engine::Transform& target) {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent)
        return;
    const engine::Vec3 goal = target.Position();
    const engine::Vec3 toTarget = goal - GetTransform().Position();
    // With the enemy at (0, 0, 0) and the target at (5, 0, 0) the unit vector is (1, 0, 0), so the
    // destination is (4, 0, 0).
    agent->SetDestination(goal - UnitOrZero(toTarget));
}

void Enemy::CheckStrike(const engine::Transform& target) {
    engine::Transform& own = GetTransform();
    const engine::Vec3 goal = target.Position();
    if (engine::math::Distance(own.Position(), goal) >= _attackDistance) {
        // A target that steps out of reach is not chased until _attacking clears, so the strike is
        // finished standing. On the way to the first strike the state is still idle and nothing is
        // raised, since StartMoving has already done it.
        if (_state == State::attack && !_attacking) {
            _state = State::move;
            SetAgentStopped(false);
            OnStartMove.Raise();
        }
        return;
    }
    engine::Vec3 facing = goal - own.Position();
    // Dropping the height keeps the figure upright as it turns. A target straight above or below
    // leaves no direction, and the old rotation stays.
    facing.y = 0;
    if (engine::math::Magnitude(facing) > kNoLength)
        own.SetRotation(engine::math::LookRotation(facing));
    // Only the change into attack stops the agent and raises OnStopMove, so listeners hear it once
    // per halt and not every frame. _moving stays true, which keeps Update calling this method.
    if (_state != State::attack) {
        _state = State::attack;
        SetAgentStopped(true);
        OnStopMove.Raise();
    }
    if (_curDamageCooldown > 0)
        return;
    _curDamageCooldown = _attackCooldown;
    _attacking = true;
    // The callback holds a Ref and not a bare pointer, because the enemy may be gone when it runs.
    engine::Tweens::DelayedCall(
        kAttackingSeconds,
        [self = engine::Ref<Enemy>(this)] {
            if (Enemy* enemy = self.Get())
                enemy->_attacking = false;
        },
        true);
    Attack();
    OnAttack.Raise();
}

void Enemy::Attack() {
    const engine::Transform* target = _targetObject.Get();
    if (!target)
        return;
    if (auto* damageable = target->GetGameObject().GetComponent<IDamageableEnemy>())
        damageable->EnemyHit(*this, _damage, false);
}

// May be called before a target is known: the walk itself begins once FindTarget has set one.
void Enemy::StartMoving() {
    if (_moving || !Enabled())
        return;
    _moving = true;
    SetAgentStopped(false);
    OnStartMove.Raise();
}

void Enemy::StopMoving() {
    if (!_moving)
        return;
    _moving = false;
    SetAgentStopped(true);
    OnStopMove.Raise();
}

void Enemy::SetAgentStopped(bool stopped) {
    if (engine::NavMeshAgent* agent = _agent.Get())
        agent->SetIsStopped(stopped);
}

bool Enemy::TakeDamage(float damage) {
    // With 3 points left, damage 5 gives -2, clamped to 0, and damage -1 gives 4, clamped back to
    // 3. Clamping returns the bound itself, so the exact comparison with 0 below is reliable.
    _curHp = std::clamp(_curHp - damage, 0.0f, _curHp);
    OnChangeHealth.Raise(Health());
    return _curHp == 0;
}

void Enemy::BulletHit(float damage, engine::Vec3 direction) {
    if (_dead)
        return;
    if (TakeDamage(damage))
        Die(direction * kHitForce);
}

void Enemy::ExplosionHit(float damage, engine::Vec3 explosionPoint) {
    if (_dead)
        return;
    if (TakeDamage(damage))
        Die(UnitOrZero(GetTransform().Position() - explosionPoint) * kHitForce);
}

void Enemy::CivilHit(float damage, engine::Vec3 direction) {
    if (_dead)
        return;
    if (TakeDamage(damage))
        Die(direction * kCivilHitForce);
}

void Enemy::MaceHit(engine::Vec3 point, engine::Vec3 force) {
    if (_dead)
        return;
    const double now = engine::Time::Seconds();
    // The interval runs from the last hit that counted: of hits at 1.0, 1.1 and 1.25 seconds the
    // first and third count.
    if (now - _lastDamageTime < kMaceHitInterval)
        return;
    _curHp -= 1;
    OnChangeHealth.Raise(Health());
    _lastDamageTime = now;
    const engine::Vec3 direction = UnitOrZero(force);
    Particles* particles = Particles::Instance();
    if (_curHp > 0) {
        if (particles)
            particles->EnemyMaceHit(point, -direction);
        return;
    }
    if (particles)
        particles->EnemyMaceDie(point, direction);
    Die(force);
}

void Enemy::Die(engine::Vec3 force) {
    // Set before anything else, so a hit arriving from one of the calls below cannot start a
    // second death.
    _dead = true;
    if (engine::NavMeshAgent* agent = _agent.Get())
        agent->SetEnabled(false);
    BreakBody(force);
    SetEnabled(false);
    // _moving is not cleared by death, so a dead enemy still subscribed would raise OnStopMove at
    // the end of the game.
    if (Game* game = Game::Instance())
        game->OnEndGame.Unsubscribe(this, &Enemy::Game_OnEndGame);
    if (GameBalance* balance = GameBalance::Instance())
        balance->OnEnemyDie(*this);
    if (Particles* particles = Particles::Instance())
        particles->EnemyBlob(GetTransform().Position());
    engine::Audio::Play(kDieSound, GetTransform().Position());
    DropCoin();
    OnDie.Raise();
}

void Enemy::BreakBody(engine::Vec3 force) {
    EnemyCutting* cutting = GetComponent<EnemyCutting>();
    // Cutting that is present but not enabled falls through to the ragdoll.
    if (cutting && cutting->EnableCutting()) {
        cutting->Cut(force);
        return;
    }
    Ragdoll* ragdoll = GetComponent<Ragdoll>();
    if (!ragdoll) {
        engine::Log::Error("Enemy '" + Name() + "' has neither cutting nor a ragdoll to die with");
        return;
    }
    // The bones are kinematic until this call and would not respond to the force, so it must come
    // before AddForce.
    ragdoll->MakePhysical();
    ragdoll->AddForce(force);
}

void Enemy::DropCoin() {
    const MoneyCollectableItem* prefab = _moneyPrefab.Get();
    if (!prefab) {
        engine::Log::Error("Enemy '" + Name() + "' has no coin template to drop");
        return;
    }
    const engine::Vec3 position = GetTransform().Position();
    engine::GameObject& coin =
        engine::ObjectPool::Spawn(prefab->GetGameObject(), position + engine::math::kUp * kCoinLift,
                                  engine::math::Identity());
    coin.GetTransform().SetLocalScale(engine::Vec3{kCoinScale});
    engine::Vec3 landing = position + engine::Random::InsideUnitSphere() * kCoinSpread;
    // The random point may lie above or below, so the height is reset to the enemy's. From (3, 0,
    // 5) a sample of (0.5, -0.8, 0.1) lands at (4, 0, 5.2).
    landing.y = position.y;
    engine::Tweens::Jump(coin.GetTransform(), landing, kCoinJumpPower, 1, kCoinJumpSeconds)
        .OnComplete([coinItem = engine::Ref<MoneyCollectableItem>(
                         coin.GetComponent<MoneyCollectableItem>()),
                     landing] { CoinLanded(coinItem, landing); });
}

void Enemy::CoinLanded(engine::Ref<MoneyCollectableItem> coin, engine::Vec3 landing) {
    MoneyCollectableItem* item = coin.Get();
    // A collector that walked into the coin on its way has taken and counted it.
    if (item && item->CanPutIntoBackpack())
        CollectableItem::OnLanded.Raise(*item, landing);
}
