#pragma once
// DestroyableCar: a wreck along the path. Each hit shakes it, tears off one loose part (a piece
// hung on it by a hinge joint) and, for the first five hits, drops a gear that flies to the gear
// counter. A hit that finds no part left and the hit points used up blows it up: a blast, the
// explosion effect, its darkened pieces thrown about (gone 5 s later), a health kit if
// `_spawnHealth`, and every gear it still held. It explodes once, however many hits reach it in
// that frame; from then on it takes no hits.
//
// Needs: a kinematic Rigidbody on its object; loose parts are children with their own Rigidbody
// and a HingeJoint.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/IDamageableExplosion.h"
#include "game/core/IDamageableMinigun.h"
#include "game/world/CarPart.h"

class DestroyableCar : public engine::Behaviour,
                       public IDamageableMinigun,
                       public IDamageableExplosion {
    ENGINE_COMPONENT(DestroyableCar)
public:
    static constexpr int kDropGears = 5;
    static constexpr float kPartPush = 1000;
    static constexpr float kMaceForceForFullPower = 2000;
    static constexpr float kShakeSecondsPerPower = 0.5f;
    static constexpr float kShakeDegreesPerPower = 5;
    static constexpr int kShakeVibrato = 10;
    static constexpr engine::Color kBurntColor{0.2f, 0.2f, 0.2f, 1};
    static constexpr float kPieceMass = 10;
    static constexpr float kPieceBlastForce = 12000;
    static constexpr float kPieceBlastRadius = 5;
    static constexpr float kPieceLifetime = 5;
    static constexpr const char* kHitSound = "Sounds/Car Hit";
    // The collectors' health kit; the car knows it only as content.
    static constexpr const char* kHealthPrefabPath = "Prefabs/Health";

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_centerOffset", _centerOffset);
        v("_explosionRadius", _explosionRadius);
        v("_damage", _damage);
        v("_spawnHealth", _spawnHealth);
    }

    float CurHp() const { return _curHp; }
    void SetHp(float value) { _curHp = value; }
    int LeftParts() const { return static_cast<int>(_leftParts.size()); }
    int LeftDropGears() const { return _leftDropGears; }
    bool Exploded() const { return _exploded; }
    // An ambulance: its explosion leaves a health kit.
    bool SpawnsHealth() const { return _spawnHealth; }
    // One health kit at `point`, unrotated.
    static void DropHealth(engine::Vec3 point);

    // Costs `damage` hit points (no clamping), then hits with `direction` as force and its length
    // as power.
    void MinigunHit(float damage, engine::Vec3 direction) override;
    // Hits with power min(|force| / 2000, 1); never costs hit points.
    void MaceHit(engine::Vec3 force);
    // Explodes at once, whatever the damage.
    void ExplosionHit(float damage, engine::Vec3 explosionPoint) override;

    // After minigun and explosion hits: the damage (for a blast, the hit points left) and the
    // direction.
    engine::Event<float, engine::Vec3> OnHit;

protected:
    void Awake() override;

private:
    static inline engine::Ref<engine::GameObject> _healthPrefab;

    engine::Vec3 _centerOffset{0, 1, 0};
    float _explosionRadius = 5;
    float _damage = 20;
    bool _spawnHealth = false;

    engine::Ref<engine::Rigidbody> _body;
    float _curHp = 0;
    std::vector<engine::Ref<CarPart>> _leftParts;
    int _leftDropGears = kDropGears;
    bool _exploded = false;

    engine::Vec3 CenterPosition() const;
    void Hit(engine::Vec3 force, float power);
    void Shake(engine::Vec3 force, float power);
    void KnockOffPart(float power);
    void Explode();
    void ThrowPiece(engine::GameObject& piece, engine::Vec3 from);
};
