#pragma once
// Helicopter: the raid's flying rig (camera, minigun) that follows the column of collectors from
// above and behind, while its visible body bobs.
//
// The rig keeps OffsetPosition from the centre of the living collectors, closing each frame the
// frame-time fraction of the gap but never faster than kMaxSpeed. Its rotation is set in the
// scene and never changed, so the offset keeps its direction.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Helicopter : public engine::Behaviour {
    ENGINE_COMPONENT(Helicopter)
public:
    static constexpr float kMaxSpeed = 10;  // world units per second
    static constexpr float kBobPeriod = 6;  // seconds of game time for one rise and fall
    static constexpr float kBobHeight = 1;  // world units

    // The scene's helicopter: the one created last, or null.
    static Helicopter* Instance();

    // _height above the target and _height behind it, along the helicopter's facing.
    engine::Vec3 OffsetPosition() const;
    const engine::Vec3& TargetPosition() const { return _targetPosition; }

    void Fields(engine::FieldVisitor& v) override {
        v("_container", _container);
        v("_height", _height);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    static inline engine::Ref<Helicopter> _instance;

    engine::Ref<engine::Transform> _container;
    float _height = 20;
    engine::Vec3 _targetPosition{0};

    void Bob();
    void Follow();
    void UpdateTarget();
};
