#pragma once
// Collector: a civilian of the raid's column. From the raid's start it walks the civilians' path
// point by point over the navigation mesh; at the last point it reports its finish to the
// battle registry. Enemies strike it; a hit collector drops one of the gears it carries, and at
// 0 hit points it dies, sinks into the ground and is removed 6 s later.
//
// Needs on its object: a NavMeshAgent (on while walking) and a NavMeshObstacle (on while it
// works in place; both off after death), and a trigger collider on a kinematic body for its
// contacts.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/routine/Tween.h"
#include "game/civilians/Civil.h"
#include "game/core/IDamageableEnemy.h"
#include "game/core/IHealthable.h"

class Barrier;
class CollectableItem;
class GearTrigger;

class Collector : public Civil, public IHealthable, public IDamageableEnemy {
    ENGINE_COMPONENT(Collector)
public:
    // Only run, moveToGear and death are ever entered; the others carry no behaviour.
    enum class State {
        wait = 0,
        attack = 1,
        run = 2,
        moveToEnemy = 3,
        moveToHealth = 4,
        extractGears = 5,
        moveToGear = 6,
        death = 7
    };

    static constexpr const char* kDieSound = "Sounds/Collector Death";
    // The dust of a blow rises from knee height, clear of the ground it would fade into.
    static constexpr float kDustHeight = 0.5f;

    void Fields(engine::FieldVisitor& v) override {
        Civil::Fields(v);
        v("_hp", _hp);
        v("_barrierAttackDamage", _barrierAttackDamage);
        v("_barrierAttackTime", _barrierAttackTime);
        v("_dropGearPrefab", _dropGearPrefab);
    }

    float Health() const override { return _curHp / _hp; }
    engine::NavMeshAgent* Agent() const { return _agent.Get(); }
    engine::Transform& TargetTransform() const override { return GetTransform(); }
    State CurrentState() const { return _currentState; }
    int CurrentRunPoint() const { return _currentRunPoint; }
    // True from the raid's start until the collector reaches the last path point.
    bool ActiveRun() const { return _activeRun; }
    int GearsCollected() const { return _gearsCollected; }

    // Hits are ignored once the raid has ended and after death. Damage below 0 heals nothing.
    void EnemyHit(Enemy& enemy, float damage, bool punch) override;
    void AddGearCollected(int count) { _gearsCollected += count; }
    // Takes an item that came down near it; it counts for the raid as one walked into.
    void TakeLandedItem(CollectableItem& item);
    // Heals by `points`, at most to full; ignored after death.
    void AddHealth(float points);
    // Leaves the column to fetch a health kit lying at `position` (state moveToHealth); the kit
    // comes to the collector once it is near. Ignored unless the collector is walking the path.
    bool StartMoveToHealth(engine::Vec3 position);
    // The fetched kit has healed the collector (or was lost): back on the path.
    void EndMoveToHealth();

    // Walking started (true) or stopped (false).
    engine::Event<bool> OnChangeMove;
    // Work in place began (true) or ended (false).
    engine::Event<bool> OnExtractStateChanged;
    // For the animator's "attack" trigger; no step of the collector raises it.
    engine::Event<> OnAttack;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Die() override;

private:
    float _hp = 100;
    float _barrierAttackDamage = 10;
    float _barrierAttackTime = 1;
    engine::Ref<engine::GameObject> _dropGearPrefab;

    float _curHp = 0;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::NavMeshObstacle> _obstacle;
    bool _activeRun = false;
    State _currentState = State::run;
    engine::Vec3 _runPosition{0};
    int _currentRunPoint = 0;
    float _currentRunPointRadius = 0;
    bool _currentRunPointIsLast = false;
    int _gearsCollected = 0;
    // How near the collector has come to its run point, and since when no nearer.
    float _closestToRunPoint = 0;
    float _noProgressSeconds = 0;
    engine::Ref<Barrier> _activeBarrier;
    engine::Ref<CollectableItem> _activeGear;
    engine::Ref<GearTrigger> _activeGearTrigger;
    // Seconds in all the fetch has stood at its path's end without the gear.
    float _gearStandSeconds = 0;
    // The last gear this collector gave up as out of its reach; it does not try again.
    engine::Ref<GearTrigger> _unreachableGearTrigger;
    engine::TweenHandle _attackBarrier;

    void Update() override;

    void Game_OnStartGame();
    // Reads position, radius and last flag of _currentRunPoint from the path.
    void FetchRunPoint();
    void StartRunState();
    void RunState();
    // True once the collector, near its run point, has stopped coming any closer.
    bool HeldOffRunPoint(float distance);
    void ResetRunProgress();
    void Finish();
    void DropGear();
    void SinkBody();

    // Contacts; each returns whether the other object was of its kind.
    bool BarrierContact(engine::GameObject& other);
    bool EnemyMoveZoneContact(engine::GameObject& other);
    bool GearTriggerContact(engine::GameObject& other);
    bool CollectableItemContact(engine::GameObject& other);
    void CountForRaid(const CollectableItem& item);

    void StartExtractGears(Barrier& barrier);
    void ArriveAtBarrier(engine::Quat facing);
    void AttackBarrier();
    void BarrierBlow();
    void KickUpDust(engine::Vec3 barrierPosition);
    void Barrier_OnDestroy();

    void StartMoveToGear(GearTrigger& gearTrigger);
    void MoveToGearState();
    void Gear_OnBackpackPut();
    // Forgets the gear being fetched; `reopen` hands the job back to its trigger.
    void EndMoveToGear(bool reopen);
};
