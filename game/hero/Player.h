#pragma once
// Player: the mace hero's hit points and death. Enemies seek it and strike it like a collector
// (it registers as a target with the GameBalance on its first frame); a lying health kit it walks
// up to heals it. At 0 hit points it goes limp (PlayerRagdoll), hides its health bar, loses the
// raid and raises OnDie. Dead is final: later damage and healing are ignored.
//
// `_healingEffect` (an object among the hero's children) shows for kHealingEffectSeconds of real
// time after the last heal. Entering a trigger that carries an EnemyMoveZone releases its enemies.
//
// While a hero lives, its "Player" layer does not collide with the "Default" layer: the hero walks
// through the fragments of broken props and the volumes it has no use for (a barrier's, which it
// stood in for hundreds of steps); the move zones it releases lie on "Ignore Raycast", walls,
// cars and their parts on "Obstacle". The camp's walker shares the layer, so the rule goes with
// the hero.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Tween.h"
#include "game/core/IDamageableEnemy.h"
#include "game/core/IHealthable.h"

namespace LevelElement {
class Health;
}

class Player : public engine::Behaviour, public IHealthable, public IDamageableEnemy {
    ENGINE_COMPONENT(Player)
public:
    static constexpr float kHealingEffectSeconds = 1;
    // A lying health kit this close (on the ground plane) is picked up.
    static constexpr float kHealthPickupDistance = 1;
    static constexpr const char* kLayer = "Player";
    static constexpr const char* kPassedLayer = "Default";

    // The hero created last, or null.
    static Player* Instance() { return _instance.Get(); }

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_shootOffset", _shootOffset);
        v("_hp", _hp);
        v("_healingEffect", _healingEffect);
    }

    engine::Vec3 Position() const { return GetTransform().Position(); }
    engine::Vec3 ShootPosition() const { return Position() + engine::Vec3(0, _shootOffset, 0); }
    float Health() const override { return _curHp / _hp; }
    float CurrentHp() const { return _curHp; }
    bool Alive() const { return _alive; }

    // Both are ignored once dead; hit points stay within 0 ... _hp.
    void SetDamage(float damage);
    void AddHealth(float health);

    engine::Transform& TargetTransform() const override {
        return const_cast<Player*>(this)->GetTransform();
    }
    void EnemyHit(Enemy& enemy, float damage, bool punch) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    static inline engine::Ref<Player> _instance;

    float _shootOffset = 1;
    float _hp = 100;
    engine::Ref<engine::GameObject> _healingEffect;
    float _curHp = 0;
    bool _alive = true;
    engine::TweenHandle _hideHealing;
    std::vector<engine::Ref<LevelElement::Health>> _kits;

    void Die();
    void PassDefaultLayer(bool pass);
    void ShowHealing();
    void PickUpNearKits();
    void Health_OnSpawnHealth(LevelElement::Health& kit);
};
