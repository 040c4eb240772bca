#pragma once
// Barrier: an obstacle across the civilians' path. Collectors that touch it take one of its
// extraction points and strike it; minigun bullets and the cars that belong to it hurt it too.
// At 0 hit points it breaks: the fracture shatters it, OnDie sends the working collectors on,
// and it sprays gears that jump out and fly to the nearest collectors. The object goes when the
// fracture is over. A broken barrier takes no more damage.
//
// Needs: a trigger collider (on the object or a child) where collectors start work, and
// `_extractPointsParent`, whose direct children are where collectors stand and face.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/fracture/Fracture.h"
#include "engine/routine/Tween.h"
#include "game/core/IDamageableMinigun.h"
#include "game/core/IHealthable.h"
#include "game/pickups/GearCollectableItem.h"

class Barrier : public engine::Behaviour, public IHealthable, public IDamageableMinigun {
    ENGINE_COMPONENT(Barrier)
public:
    // Where the sprayed gears land: within this radius, this high above the barrier's origin.
    static constexpr float kGearSpread = 3;
    static constexpr float kGearLandingHeight = 0.5f;
    static constexpr float kGearJumpPower = 3;
    static constexpr float kGearJumpMinSeconds = 0.3f;
    static constexpr float kGearJumpMaxSeconds = 0.6f;
    static constexpr float kShakeSeconds = 1;
    static constexpr engine::Vec3 kShakeStrength{0, 10, 0};
    static constexpr int kShakeVibrato = 10;
    static constexpr const char* kBlowSound = "Sounds/Barrier Hit";
    static constexpr const char* kBreakSound = "Sounds/Barrier Break";

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_hp", _hp);
        v("_extractPointsParent", _extractPointsParent);
        v("_gearPrefab", _gearPrefab);
        v("_gearsCount", _gearsCount);
    }

    float Hp() const { return _hp; }
    float Health() const override { return _curHp / _hp; }
    bool IsBroken() const { return _broken; }

    // Damage below 0 heals, at most to full. Ignored once broken.
    void ApplyDamage(float damage);
    void MinigunHit(float damage, engine::Vec3 direction) override;
    // The free extraction point nearest to `position` (the earlier one on a tie), now taken; null
    // when none is left.
    engine::Transform* AssistCollectorToClosestPoint(engine::Vec3 position);

protected:
    void Awake() override;

private:
    float _hp = 100;
    engine::Ref<engine::Transform> _extractPointsParent;
    engine::Ref<GearCollectableItem> _gearPrefab;
    int _gearsCount = 10;

    std::vector<engine::Ref<engine::Transform>> _freePoints;
    float _curHp = 0;
    bool _broken = false;

    void Break();
    void SprayGear(const engine::GameObject& prefab);
    static void GearLanded(engine::Ref<GearCollectableItem> gear, engine::Vec3 landing);
    void Shake();
    void OnExploded(float time, engine::ExplosionState state);
};
