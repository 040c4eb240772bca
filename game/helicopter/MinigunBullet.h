#pragma once
// MinigunBullet: one pooled round of the minigun. It flies straight along its forward axis and
// tests, every frame, the stretch it has just flown: an enemy whose body collider it struck takes
// damage, a barrel struck on its own collider goes off, anything else takes damage through an
// IDamageableMinigun searched upwards from the collider, and a loose rigid body is pushed. Each
// struck surface gets an impact effect (blood on enemies). Then the bullet stops and its trail
// fades where it stopped before the object goes back to the pool.
//
// A trigger met on the stretch ends that frame's test and the bullet flies on. The test sees
// neither the "Civil" layer (collectors and soldiers) nor "Ignore Raycast" (trigger volumes:
// pickups, work zones, move zones), so neither shields what stands behind it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"

class MinigunBullet : public engine::Behaviour {
    ENGINE_COMPONENT(MinigunBullet)
public:
    // A bullet that has struck nothing is handed back after this much flight.
    static constexpr float kFlightSeconds = 2;
    // A stopped bullet waits this long for its trail to fade before it returns to the pool.
    static constexpr float kTrailFadeSeconds = 5;
    // Impulse given to a struck loose body.
    static constexpr float kPushImpulse = 10;
    // Heard where a bullet strikes: a body, or anything else.
    static constexpr const char* kBodyImpactSound = "Sounds/Impact Body";
    static constexpr const char* kGroundImpactSound = "Sounds/Impact Ground";

    // Raised by every round that strikes a living enemy: true when that round killed it.
    static inline engine::Event<bool> OnEnemyHit;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_speed", _speed);
        v("_damage", _damage);
    }

    // Flying: false once handed back.
    bool Active() const { return _active; }
    float MoveTime() const { return _moveTime; }
    engine::LayerMask LayerMask() const { return _layerMask; }

    // Handles the hits of one stretch in the given order (the physics returns them unsorted):
    // each is struck and gets an impact, until a trigger ends the list and the bullet flies on.
    // True when the whole list was handled and the bullet stopped; false for an empty list.
    bool StrikeHits(const std::vector<engine::RaycastHit>& hits);

    // Every layer the bullet's test sees: all but "Civil" and "Ignore Raycast".
    static engine::LayerMask HitMask();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    float _speed = 100;
    float _damage = 1;
    engine::Vec3 _prevPosition{0};
    float _moveTime = 0;
    bool _active = false;
    engine::LayerMask _layerMask = 0;
    engine::Ref<engine::TrailRenderer> _trail;

    void Move();
    // Strikes what the last stretch crossed and stops, unless a trigger came first.
    void HitTest();
    // Damages or pushes what the hit struck; true when it was an enemy.
    bool Resolve(const engine::RaycastHit& hit);
    // Blood on an enemy, a plain impact on anything else.
    void PlaceImpact(const engine::RaycastHit& hit, bool onEnemy) const;
    void HandBack();
    void SetTrailEmitting(bool emitting);
};
