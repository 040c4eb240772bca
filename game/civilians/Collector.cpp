#include "game/civilians/Collector.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Tweens.h"
#include "game/battle/GameBalance.h"
#include "game/civilians/CiviliansPath.h"
#include "game/civilians/CollectorManager.h"
#include "game/core/Game.h"
#include "game/enemies/EnemyMoveZone.h"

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

void Collector::StartRunState() {
    _currentState = State::run;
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
    if (_activeRun && _currentState == State::run)
        RunState();
}

void Collector::RunState() {
    const float distance = engine::math::Distance(GetTransform().Position(), _runPosition);
    if (distance >= _currentRunPointRadius)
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
// it). Their components come with the world, enemy and item modules; each kind is tested here
// once its type exists.
void Collector::OnTriggerEnter(engine::Collider& other) {
    if (auto* zone = other.GetComponent<EnemyMoveZone>()) {
        zone->Activate();
        return;
    }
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
