#pragma once
// Barrel: explodes at the first hit (a bullet, the mace or another blast) and is gone at the end
// of that frame. It explodes once, however many hits reach it in that frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/core/IDamageableExplosion.h"

class Barrel : public engine::Behaviour, public IDamageableExplosion {
    ENGINE_COMPONENT(Barrel)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_centerOffset", _centerOffset);
        v("_explosionRadius", _explosionRadius);
        v("_damage", _damage);
    }

    bool Exploded() const { return _exploded; }
    void Hit();
    void ExplosionHit(float damage, engine::Vec3 explosionPoint) override;

private:
    engine::Vec3 _centerOffset{0};
    float _explosionRadius = 5;
    float _damage = 20;
    bool _exploded = false;

    engine::Vec3 CenterPosition() const;
};
