/*
 * Drives a soldier by events and a per-frame update. Start fills the hit points, swaps the weapon
 * template for an own copy and waits for the game's start event, which sets _active and picks the
 * collector to follow. From then on Update settles movement against that collector, then searches,
 * turns and shoots. Both halves share _state and the search timer: taking cover, a hit or a dead
 * target zeroes the timer, so the next search is immediate. Death ends the tie to the collector
 * and leaves the body to delayed calls.
 */
#include "game/defenders/Soldier.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Tweens.h"
#include "game/core/Closer.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/Vector3Extensions.h"

namespace {

constexpr float kSinkDelaySeconds = 3;
constexpr float kSinkDepth = 1;
constexpr float kSinkSeconds = 3;
// The sum of kSinkDelaySeconds and kSinkSeconds (3 + 3), so the body is removed as its sinking
// ends; a change to either needs a matching change here.
constexpr float kRemoveBodySeconds = 6;
constexpr float kTiny = 1e-5f;

}  // namespace

void Soldier::Start() {
    Civil::Start();
    _curHp = _hp;
    _agent = GetComponent<engine::NavMeshAgent>();
    _collider = GetComponent<engine::Collider>();
    TakeWeapon();
    if (GameBalance* balance = GameBalance::Instance())
        balance->AddDamageableEnemy(*this);
    if (Game* game = Game::Instance())
        game->OnStartGame.Subscribe(this, &Soldier::Game_OnStartGame);
    // TakeWeapon has to run before this: _weapon now refers to the soldier's own copy, or to
    // nothing, and no longer to the template.
    if (Weapon* weapon = _weapon.Get())
        weapon->OnStartReloading.Subscribe(this, &Soldier::Weapon_OnStartReloading);
}

// The copy keeps the template's size whatever the soldier's scale.
void Soldier::TakeWeapon() {
    const Weapon* prefab = _weapon.Get();
    engine::Transform* hand = _weaponPoint.Get();
    if (!prefab || !hand) {
        engine::Log::Error("Soldier '" + Name() + "' has no weapon or weapon point");
        _weapon = nullptr;
        return;
    }
    engine::GameObject& copy = engine::Instantiate(prefab->GetGameObject(), hand);
    engine::Transform& transform = copy.GetTransform();
    // Cancels the scale inherited from the hand: under a hand of world scale 2 the factor is 0.5,
    // so the copy comes out at 2 * 0.5 = 1 times the template's scale.
    transform.SetLocalScale(transform.LocalScale() * Vector3Extensions::Invert(hand->LossyScale()));
    _weapon = copy.GetComponent<Weapon>();
}

void Soldier::OnDestroy() {
    if (Game* game = Game::Instance())
        game->OnStartGame.Unsubscribe(this, &Soldier::Game_OnStartGame);
}

void Soldier::Game_OnStartGame() {
    _active = true;
    FindTargetCivil();
}

void Soldier::Weapon_OnStartReloading() {
    OnReloading.Raise();
}

void Soldier::FindTargetCivil() {
    const GameBalance* balance = GameBalance::Instance();
    Collector* nearest =
        balance ? Closer::GetClosest(balance->AliveCivilians(), GetTransform().Position())
                : nullptr;
    if (!nearest)
        return;
    nearest->OnDie.Subscribe(this, &Soldier::TargetCivil_OnDie);
    const engine::NavMeshAgent* civilAgent = nearest->Agent();
    engine::NavMeshAgent* agent = _agent.Get();
    if (agent && civilAgent)
        agent->SetSpeed(civilAgent->Speed());
    _targetCivil = nearest;
}

void Soldier::TargetCivil_OnDie() {
    if (Collector* collector = _targetCivil.Get())
        collector->OnDie.Unsubscribe(this, &Soldier::TargetCivil_OnDie);
    // Cleared before the search, since FindTargetCivil leaves _targetCivil alone when it finds
    // nobody.
    _targetCivil = nullptr;
    FindTargetCivil();
}

void Soldier::Update() {
    if (!_active || _dead)
        return;
    // Movement goes first: TakeCover zeroes the search timer, so TargetAndShoot searches in the
    // same frame, and cover turns into waiting only after that search has had its turn.
    CheckDistanceToTarget();
    TargetAndShoot();
    if (_state == State::cover && !_targetEnemy)
        Wait();
}

void Soldier::CheckDistanceToTarget() {
    const Collector* collector = _targetCivil.Get();
    if (!collector)
        return;
    const engine::Vec3 position = collector->GetTransform().Position();
    if (engine::math::Distance(GetTransform().Position(), position) > _followDistance) {
        if (engine::NavMeshAgent* agent = _agent.Get())
            agent->SetDestination(position);
        if (_state != State::follow)
            StartFollow();
    } else if (_state == State::follow) {
        TakeCover();
    }
}

void Soldier::TargetAndShoot() {
    // A dead enemy is no target: look for a living one now, and drop it if none is left.
    const Enemy* current = _targetEnemy.Get();
    if (current && current->IsDead()) {
        _targetEnemy = nullptr;
        _curRefindTargetEnemyTime = 0;
    }
    RefindTargetEnemy(!_targetCivil);
    const Enemy* enemy = _targetEnemy.Get();
    if (!enemy)
        return;
    const engine::Vec3 target = enemy->GetTransform().Position();
    LookAtTargetEnemy(target);
    Weapon* weapon = _weapon.Get();
    if (weapon && weapon->Shoot(target))
        OnShoot.Raise();
}

// Only counts down while the timer is positive, so routine searches are about 0.8 to 1.2 s apart,
// drawn anew each time. A search that finds nobody keeps the old target, which is why
// TargetAndShoot drops a dead one itself.
void Soldier::RefindTargetEnemy(bool selfClosest) {
    if (_curRefindTargetEnemyTime > 0) {
        _curRefindTargetEnemyTime -= engine::Time::DeltaTime();
        return;
    }
    _curRefindTargetEnemyTime = engine::Random::Range(kFindMinSeconds, kFindMaxSeconds);
    const GameBalance* balance = GameBalance::Instance();
    if (!balance)
        return;
    const Collector* collector = _targetCivil.Get();
    const engine::Vec3 around = selfClosest || !collector ? GetTransform().Position()
                                                          : collector->GetTransform().Position();
    if (Enemy* nearest = Closer::GetClosest(balance->AliveEnemies(), around))
        _targetEnemy = nearest;
}

// Eases the facing towards the target, level; the step grows with the distance. A turn that
// comes out as no direction keeps the facing.
void Soldier::LookAtTargetEnemy(engine::Vec3 target) {
    engine::Transform& transform = GetTransform();
    const engine::Vec3 own = transform.Position();
    const engine::Vec3 facing = transform.Forward();
    const engine::Vec3 toTarget{target.x - own.x, 0, target.z - own.z};
    // At 0.02 s a frame k is 0.02 * 5 = 0.1. Facing (0, 0, 1), a target 10 units along x gives (1,
    // 0, 0.9), a turn of about 48 degrees, while one 1 unit along x gives (0.1, 0, 0.9), about 6
    // degrees. The clamp keeps a long frame from overshooting.
    const float k = engine::math::Clamp01(engine::Time::DeltaTime() * kTurnRate);
    const engine::Vec3 turned = facing + (toTarget - facing) * k;
    if (engine::math::Magnitude(turned) <= kTiny)
        return;
    transform.SetForward(engine::math::Normalized(turned));
}

void Soldier::StartFollow() {
    _state = State::follow;
    if (engine::NavMeshAgent* agent = _agent.Get())
        agent->SetIsStopped(false);
    OnChangeMove.Raise(true);
}

void Soldier::TakeCover() {
    _state = State::cover;
    if (engine::NavMeshAgent* agent = _agent.Get())
        agent->SetIsStopped(true);
    OnChangeMove.Raise(false);
    _curRefindTargetEnemyTime = 0;
}

void Soldier::Wait() {
    _state = State::wait;
    if (engine::NavMeshAgent* agent = _agent.Get())
        agent->SetIsStopped(true);
    OnChangeMove.Raise(false);
}

void Soldier::EnemyHit(Enemy&, float damage, bool) {
    // Enemies keep striking a body until their next search: the dead do not die again.
    if (_immortal || _dead)
        return;
    _curRefindTargetEnemyTime = 0;
    RefindTargetEnemy(true);
    _curHp = std::clamp(_curHp - damage, 0.0f, _hp);
    OnChangeHealth.Raise(Health());
    // The clamp makes this exact test valid: 5 hit points less 8 of damage give 0, not -3.
    if (_curHp == 0)
        Die();
}

void Soldier::Die() {
    Civil::Die();
    _dead = true;
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(false);
    if (engine::NavMeshAgent* agent = _agent.Get())
        agent->SetEnabled(false);
    // A dead soldier left subscribed would pick a new collector and subscribe to it when this one
    // dies.
    if (Collector* collector = _targetCivil.Get())
        collector->OnDie.Unsubscribe(this, &Soldier::TargetCivil_OnDie);
    SetEnabled(false);
    if (GameBalance* balance = GameBalance::Instance())
        balance->OnDamageableEnemyDie(*this);
    OnDie.Raise();
    // Captures a Ref and not a bare pointer, as the soldier can be gone before the delay is over.
    engine::Tweens::DelayedCall(kSinkDelaySeconds, [self = engine::Ref<Soldier>(this)] {
        if (Soldier* soldier = self.Get())
            soldier->SinkBody();
    });
    engine::Destroy(GetGameObject(), kRemoveBodySeconds);
}

void Soldier::SinkBody() {
    engine::Transform& transform = GetTransform();
    engine::Tweens::Move(transform, transform.Position() - engine::math::kUp * kSinkDepth,
                         kSinkSeconds);
}
