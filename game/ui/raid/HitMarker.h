#pragma once
// HitMarker: the flash on the crosshair that tells the gunner a round struck an enemy. A hit
// shows the hit marker briefly, a killing round the larger kill marker a little longer; a new
// strike restarts it. Real time, so it fades even while time is slowed.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class HitMarker : public engine::Behaviour {
    ENGINE_COMPONENT(HitMarker)
public:
    static constexpr float kHitSeconds = 0.12f;
    static constexpr float kKillSeconds = 0.3f;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_hit", _hit);
        v("_kill", _kill);
    }

    // Shows the marker for one struck enemy.
    void Show(bool killed);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> _hit;
    engine::Ref<engine::GameObject> _kill;
    float _secondsLeft = 0;

    void Bullet_OnEnemyHit(bool killed) { Show(killed); }
    void ShowOnly(engine::GameObject* shown);
};
