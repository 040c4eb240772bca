#include "game/civilians/Collector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Tweens.h"
#include "game/civilians/CiviliansPath.h"
#include "game/civilians/CollectorManager.h"
#include "game/civilians/GearTrigger.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/core/SaturatingInt.h"
#include "game/enemies/EnemyMoveZone.h"
#include "game/pickups/CollectableItem.h"
#include "game/world/Barrier.h"
#include "game/world/DustParticle.h"

namespace {

// Finished collectors give way to everyone still walking.
constexpr int kFinishedAvoidancePriority = 100;

constexpr float kGearDropLift = 1;
constexpr float kGearDropSpread = 2;
constexpr float kGearJumpPower = 2;
constexpr int kGearJumps = 1;
constexpr float kGearJumpMinSeconds = 0.3f;
constexpr float kGearJumpMaxSeconds = 0.6f;
constexpr float kGearLingerSeconds = 3;

// A fetch aims at the mesh point nearest the gear as the mesh was then; a barrier or its wreck
// standing by may have cut the gear's spot out. Standing at the end of its path, the collector
// aims again now and then (the way may have opened) and gives the gear up after standing this
// long in all.
constexpr float kGearReachSeconds = 5;
constexpr float kGearAimAgainSeconds = 0.5f;

// Soldiers crowding a path point can hold a collector just outside its radius. One that stands
// this near the point and has come no closer for a while takes the point as reached; the finish
// must be reached for real.
constexpr float kRunPointNearDistance = 2.5f;
constexpr float kRunPointProgress = 0.25f;
constexpr float kRunPointStuckSeconds = 3;

constexpr float kFaceBarrierPointSeconds = 0.1f;
constexpr float kTakeBarrierPointRotationSeconds = 0.2f;
// Above the collector's origin, where a picked-up item lands.
constexpr engine::Vec3 kItemOffset{0, 0.5f, 0};
constexpr engine::Vec3 kLandedItemOffset{0, 1, 0};

constexpr float kSinkDelaySeconds = 3;
constexpr float kSinkDepth = 1;
constexpr float kSinkSeconds = 3;
constexpr float kRemoveBodySeconds = 6;

}  // namespace

void Collector::Awake() {
    _curHp = _hp;
    _agent = GetComponent<engine::NavMeshAgent>();
    _obstacle = GetComponent<engine::NavMeshObstacle>();
}

void Collector::Start() {
    Civil::Start();
    if (GameBalance* balance = GameBalance::Instance()) {
        balance->AddCivil(*this);
        balance->AddDamageableEnemy(*this);
    }
    if (Game* game = Game::Instance())
        game->OnStartGame.Subscribe(this, &Collector::Game_OnStartGame);
}

void Collector::Game_OnStartGame() {
    _activeRun = true;
    FetchRunPoint();
    StartRunState();
}

void Collector::FetchRunPoint() {
    ResetRunProgress();
    if (const CiviliansPath* path = CiviliansPath::Instance()) {
        _runPosition =
            path->GetPosition(_currentRunPoint, _currentRunPointRadius, _currentRunPointIsLast);
    } else {
        // Without a path the collector keeps its place.
        _runPosition = GetTransform().Position();
        _currentRunPointRadius = 0;
        _currentRunPointIsLast = true;
    }
}

void Collector::ResetRunProgress() {
    _closestToRunPoint = std::numeric_limits<float>::infinity();
    _noProgressSeconds = 0;
}

void Collector::StartRunState() {
    _currentState = State::run;
    ResetRunProgress();
    if (auto* obstacle = _obstacle.Get())
        obstacle->SetEnabled(false);
    if (auto* agent = _agent.Get()) {
        agent->SetEnabled(true);
        agent->SetDestination(_runPosition);
        agent->SetIsStopped(false);
    }
    OnChangeMove.Raise(true);
}

void Collector::Update() {
    if (!_activeRun)
        return;
    if (_currentState == State::run)
        RunState();
    else if (_currentState == State::moveToGear && _activeGearTrigger)
        MoveToGearState();
}

void Collector::RunState() {
    const float distance = engine::math::Distance(GetTransform().Position(), _runPosition);
    if (distance >= _currentRunPointRadius && !HeldOffRunPoint(distance))
        return;
    if (_currentRunPointIsLast) {
        Finish();
        return;
    }
    ++_currentRunPoint;
    FetchRunPoint();
    if (auto* agent = _agent.Get())
        agent->SetDestination(_runPosition);
}

bool Collector::HeldOffRunPoint(float distance) {
    if (distance < _closestToRunPoint - kRunPointProgress) {
        _closestToRunPoint = distance;
        _noProgressSeconds = 0;
        return false;
    }
    _noProgressSeconds += engine::Time::DeltaTime();
    return !_currentRunPointIsLast && distance < _currentRunPointRadius + kRunPointNearDistance &&
           _noProgressSeconds >= kRunPointStuckSeconds;
}

// The agent keeps the last point as its destination and is not stopped, so the finished
// collectors settle around it.
void Collector::Finish() {
    _activeRun = false;
    if (auto* agent = _agent.Get())
        agent->SetAvoidancePriority(kFinishedAvoidancePriority);
    if (GameBalance* balance = GameBalance::Instance())
        balance->OnCivilFinish(*this);
    OnChangeMove.Raise(false);
}

// Contacts, in order, only the first kind found counting: a barrier (work on it), an enemy move
// zone (activate it), a gear trigger while running (fetch its gear), a collectable item (take
// it). A dead collector touches nothing.
void Collector::OnTriggerEnter(engine::Collider& other) {
    if (_currentState == State::death)
        return;
    engine::GameObject& object = other.GetGameObject();
    if (BarrierContact(object))
        return;
    if (EnemyMoveZoneContact(object))
        return;
    if (GearTriggerContact(object))
        return;
    CollectableItemContact(object);
}

// Any part of a barrier counts, its cars included. A broken barrier is walked past: its
// fragments and triggers linger for a while.
bool Collector::BarrierContact(engine::GameObject& other) {
    Barrier* barrier = other.GetComponentInParent<Barrier>();
    if (!barrier)
        return false;
    if (!_activeBarrier && !barrier->IsBroken())
        StartExtractGears(*barrier);
    return true;
}

bool Collector::EnemyMoveZoneContact(engine::GameObject& other) {
    EnemyMoveZone* zone = other.GetComponent<EnemyMoveZone>();
    if (!zone)
        return false;
    zone->Activate();
    return true;
}

bool Collector::GearTriggerContact(engine::GameObject& other) {
    GearTrigger* trigger = other.GetComponent<GearTrigger>();
    if (!trigger)
        return false;
    if (_currentState == State::run && trigger != _unreachableGearTrigger.Get())
        StartMoveToGear(*trigger);
    return true;
}

// Gears and coins count for the raid as they are taken; the item credits the wallet itself.
bool Collector::CollectableItemContact(engine::GameObject& other) {
    CollectableItem* item = other.GetComponent<CollectableItem>();
    if (!item)
        return false;
    if (!item->CanPutIntoBackpack())
        return true;
    item->PutIntoBackpack(GetTransform(), kItemOffset);
    CountForRaid(*item);
    return true;
}

void Collector::TakeLandedItem(CollectableItem& item) {
    item.PutIntoBackpack(GetTransform(), kLandedItemOffset);
    CountForRaid(item);
}

// The raid's tally of gears and money: the one place it grows.
void Collector::CountForRaid(const CollectableItem& item) {
    const int count = item.CountInItem();
    Game* game = Game::Instance();
    if (item.CollectableType() == CollectableType::Gear) {
        _gearsCollected += count;
        if (game)
            game->SetLevelGears(SaturatingAdd(game->LevelGears(), count));
    } else if (item.CollectableType() == CollectableType::Money && game) {
        game->SetLevelMoney(SaturatingAdd(game->LevelMoney(), count));
    }
}

void Collector::StartExtractGears(Barrier& barrier) {
    // Barrier work ends a gear fetch; the gear's trigger calls the next collector.
    if (_activeGear)
        EndMoveToGear(true);
    _activeBarrier = barrier;
    _currentState = State::moveToGear;
    barrier.OnDie.Subscribe(this, &Collector::Barrier_OnDestroy);
    if (auto* agent = _agent.Get())
        agent->SetEnabled(false);
    if (auto* obstacle = _obstacle.Get())
        obstacle->SetEnabled(true);
    engine::Transform& transform = GetTransform();
    const engine::Transform* point = barrier.AssistCollectorToClosestPoint(transform.Position());
    // With every point taken the collector works where it stands, facing the barrier.
    if (!point) {
        engine::Vec3 toBarrier = barrier.GetTransform().Position() - transform.Position();
        toBarrier.y = 0;
        ArriveAtBarrier(engine::math::Magnitude(toBarrier) > 1e-5f
                            ? engine::math::LookRotation(toBarrier)
                            : transform.Rotation());
        return;
    }
    engine::Vec3 toPoint = point->Position() - transform.Position();
    if (engine::math::Magnitude(toPoint) > 1e-5f) {
        engine::Tweens::RotateQuat(transform, engine::math::LookRotation(toPoint),
                                   kFaceBarrierPointSeconds);
    }
    const float speed = _agent ? _agent->Speed() : 1;
    const engine::Quat facing = point->Rotation();
    engine::Tweens::Move(transform, point->Position(), speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<Collector>(this), facing] {
            if (Collector* collector = self.Get())
                collector->ArriveAtBarrier(facing);
        });
}

void Collector::ArriveAtBarrier(engine::Quat facing) {
    if (!_activeBarrier)
        return;
    OnChangeMove.Raise(false);
    OnExtractStateChanged.Raise(true);
    engine::Tweens::RotateQuat(GetTransform(), facing, kTakeBarrierPointRotationSeconds);
    AttackBarrier();
}

void Collector::AttackBarrier() {
    _attackBarrier =
        engine::Tweens::DelayedCall(_barrierAttackTime, [self = engine::Ref<Collector>(this)] {
            if (Collector* collector = self.Get())
                collector->BarrierBlow();
        });
}

void Collector::BarrierBlow() {
    Barrier* barrier = _activeBarrier.Get();
    if (!barrier)
        return;
    engine::Audio::Play(Barrier::kBlowSound, barrier->GetTransform().Position());
    KickUpDust(barrier->GetTransform().Position());
    barrier->ApplyDamage(_barrierAttackDamage);
    // The blow may have broken it, and the break sent this collector on.
    if (_activeBarrier)
        AttackBarrier();
}

// A puff at the foot of the barrier, halfway between it and the collector striking it.
void Collector::KickUpDust(engine::Vec3 barrierPosition) {
    DustParticle* dust = DustParticle::Instance();
    if (!dust)
        return;
    engine::Vec3 point = (GetTransform().Position() + barrierPosition) * 0.5f;
    point.y = GetTransform().Position().y + kDustHeight;
    dust->Emmit(point);
}

void Collector::Barrier_OnDestroy() {
    _activeBarrier.Reset();
    engine::Tweens::KillAll(GetTransform());
    engine::Tweens::Kill(_attackBarrier);
    OnExtractStateChanged.Raise(false);
    StartRunState();
}

void Collector::StartMoveToGear(GearTrigger& gearTrigger) {
    CollectableItem* gear = gearTrigger.Gear();
    if (!gear || !gear->CanPutIntoBackpack())
        return;
    _currentState = State::moveToGear;
    gearTrigger.AssistCollector(*this);
    _activeGear = gear;
    _activeGearTrigger = gearTrigger;
    _gearStandSeconds = 0;
    gear->OnBackpackPut.Subscribe(this, &Collector::Gear_OnBackpackPut);
    if (auto* agent = _agent.Get())
        agent->SetDestination(gearTrigger.GetTransform().Position());
}

// Within its radius of the path's end an agent stands there, as far as the fetch goes.
void Collector::MoveToGearState() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent || agent->PathPending() ||
        agent->RemainingDistance() > agent->StoppingDistance() + agent->Radius())
        return;
    const float stood = _gearStandSeconds;
    _gearStandSeconds += engine::Time::DeltaTime();
    GearTrigger* trigger = _activeGearTrigger.Get();
    if (_gearStandSeconds < kGearReachSeconds) {
        if (std::floor(stood / kGearAimAgainSeconds) !=
            std::floor(_gearStandSeconds / kGearAimAgainSeconds))
            agent->SetDestination(trigger->GetTransform().Position());
        return;
    }
    // Out of reach: the trigger waits for another collector, this one walks on.
    _unreachableGearTrigger = trigger;
    EndMoveToGear(true);
    StartRunState();
}

// Whoever took the gear, the fetch is over.
void Collector::Gear_OnBackpackPut() {
    EndMoveToGear(false);
    StartRunState();
}

void Collector::EndMoveToGear(bool reopen) {
    if (CollectableItem* gear = _activeGear.Get())
        gear->OnBackpackPut.Unsubscribe(this, &Collector::Gear_OnBackpackPut);
    if (GearTrigger* trigger = _activeGearTrigger.Get(); trigger && reopen)
        trigger->ReleaseCollector(*this);
    _activeGear.Reset();
    _activeGearTrigger.Reset();
}

bool Collector::StartMoveToHealth(engine::Vec3 position) {
    if (_currentState != State::run || !_activeRun)
        return false;
    _currentState = State::moveToHealth;
    if (auto* agent = _agent.Get())
        agent->SetDestination(position);
    return true;
}

void Collector::EndMoveToHealth() {
    if (_currentState == State::moveToHealth)
        StartRunState();
}

void Collector::AddHealth(float points) {
    if (_currentState == State::death)
        return;
    _curHp = std::clamp(_curHp + points, _curHp, _hp);
    OnChangeHealth.Raise(Health());
}

void Collector::EnemyHit(Enemy& enemy, float damage, bool punch) {
    // A dead collector stays a target until enemies search again; it must not die twice.
    if (_immortal || _currentState == State::death)
        return;
    _curHp = std::clamp(_curHp - damage, 0.0f, _curHp);
    OnChangeHealth.Raise(Health());
    if (_gearsCollected >= 1)
        DropGear();
    if (_curHp == 0) {
        Die();
        return;
    }
    if (!punch) {
        if (GameBalance* balance = GameBalance::Instance())
            balance->OnCivilDamage(enemy);
    }
}

void Collector::DropGear() {
    --_gearsCollected;
    if (Game* game = Game::Instance())
        game->SetLevelGears(game->LevelGears() - 1);
    const engine::GameObject* prefab = _dropGearPrefab.Get();
    if (!prefab)
        return;
    const engine::Vec3 position = GetTransform().Position();
    engine::GameObject& gear = engine::ObjectPool::Spawn(
        *prefab, position + engine::math::kUp * kGearDropLift, engine::math::Identity());
    const engine::Vec3 p = engine::Random::InsideUnitSphere();
    const engine::Vec3 landing{position.x + kGearDropSpread * p.x, position.y,
                               position.z + kGearDropSpread * p.z};
    const float duration = engine::Random::Range(kGearJumpMinSeconds, kGearJumpMaxSeconds);
    engine::Tweens::Jump(gear.GetTransform(), landing, kGearJumpPower, kGearJumps, duration)
        .OnComplete([dropped = engine::Ref<engine::GameObject>(gear)] {
            if (engine::GameObject* object = dropped.Get())
                engine::ObjectPool::Despawn(*object, kGearLingerSeconds);
        });
}

void Collector::Die() {
    Civil::Die();
    _currentState = State::death;
    SetEnabled(false);
    if (auto* agent = _agent.Get())
        agent->SetEnabled(false);
    if (auto* obstacle = _obstacle.Get())
        obstacle->SetEnabled(false);
    if (GameBalance* balance = GameBalance::Instance()) {
        balance->OnCivilDie(*this);
        balance->OnDamageableEnemyDie(*this);
    }
    if (CollectorManager* manager = CollectorManager::Instance())
        manager->DieCollector(*this);
    // The extraction point stays taken; the pending blow finds no barrier and stops.
    if (Barrier* barrier = _activeBarrier.Get())
        barrier->OnDie.Unsubscribe(this, &Collector::Barrier_OnDestroy);
    _activeBarrier.Reset();
    EndMoveToGear(false);
    OnDie.Raise();
    engine::Audio::Play(kDieSound, GetTransform().Position());
    engine::Tweens::DelayedCall(kSinkDelaySeconds, [self = engine::Ref<Collector>(this)] {
        if (Collector* collector = self.Get())
            collector->SinkBody();
    });
    engine::Destroy(GetGameObject(), kRemoveBodySeconds);
}

void Collector::SinkBody() {
    engine::Transform& transform = GetTransform();
    engine::Tweens::Move(transform, transform.Position() - engine::math::kUp * kSinkDepth,
                         kSinkSeconds);
}
