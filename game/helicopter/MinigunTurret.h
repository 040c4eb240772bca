#pragma once
// MinigunTurret: the spinning barrel model of the minigun. It turns about its local Y axis as
// fast as the gun's barrels spin (one barrel per shot cooldown at full speed) and slides the
// main texture of its renderer's material by the gun's heat, so a glow ramp comes into view as
// the gun heats up.
//
// Needs a MeshRenderer on its object and a Minigun on a parent.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/helicopter/Minigun.h"

class MinigunTurret : public engine::Behaviour {
    ENGINE_COMPONENT(MinigunTurret)
public:
    // Degrees a barrel turns per shot cooldown at full speed.
    static constexpr float kDegreesPerShot = 60;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_maxOffsetTexture", _maxOffsetTexture);
    }

    float RotateSpeed() const { return _rotateSpeed; }
    float MaxRotateSpeed() const { return _maxRotateSpeed; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _maxOffsetTexture = 0.35f;
    engine::Ref<Minigun> _minigun;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    float _rotateSpeed = 0;
    float _heatingValue = 0;
    float _maxRotateSpeed = 0;
};
