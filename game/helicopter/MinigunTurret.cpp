/*
 * Awake looks up the renderer and the gun and derives a top turning speed from the gun's cooldown.
 * Each Update scales that speed by the gun's spin-up and the texture offset by its heat. Without a
 * gun, both return early.
 */
#include "game/helicopter/MinigunTurret.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MinigunTurret::Awake() {
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    Minigun* minigun = GetComponentInParent<Minigun>();
    _minigun = minigun;
    if (!minigun) {
        engine::Log::Error("Minigun turret \"" + GetGameObject().Name() +
                           "\": no Minigun on its parents");
        return;
    }
    // Degrees per second: a cooldown of 0.1 s gives 60 / 0.1 = 600.
    _maxRotateSpeed = kDegreesPerShot / minigun->CooldownTime();
}

void MinigunTurret::Update() {
    const Minigun* minigun = _minigun.Get();
    if (!minigun)
        return;
    _rotateSpeed = minigun->SpinupValue() * _maxRotateSpeed;
    _heatingValue = minigun->HeatingValue() * _maxOffsetTexture;
    GetTransform().Rotate({0, _rotateSpeed * engine::Time::DeltaTime(), 0});
    if (engine::MeshRenderer* renderer = _meshRenderer.Get())
        renderer->GetMaterial().SetMainTextureOffset({_heatingValue, 0});
}
