/*
 * Turns any hit, blasts included, into one explosion at the barrel's centre.
 */
#include "game/world/Barrel.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/Explosion.h"
#include "game/world/Particles.h"

engine::Vec3 Barrel::CenterPosition() const {
    const engine::Transform& transform = GetTransform();
    // The offset turns with the barrel, so a tipped one still explodes from its middle.
    return transform.Position() + transform.Rotation() * _centerOffset;
}

void Barrel::Hit() {
    if (_exploded)
        return;
    // Set before the blast is cast, because that blast, or a neighbour's set off by it, can come
    // back through ExplosionHit.
    _exploded = true;
    engine::Destroy(GetGameObject());
    Explosion::Cast(CenterPosition(), _explosionRadius, _damage);
    if (Particles* particles = Particles::Instance())
        particles->Explosion(CenterPosition());
}

void Barrel::ExplosionHit(float, engine::Vec3) {
    Hit();
}
