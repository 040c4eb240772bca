#pragma once
// CivilMovement: walks a bystander (a figure that takes no part in the fight) round a loop of
// markers, the transforms below this object, and feeds its animator the direction of travel as
// "InputHorizontal" and "InputVertical". The figure itself stands elsewhere in the scene and is
// never turned. Without a figure or markers it logs one error line and stays still.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CivilMovement : public engine::Behaviour {
    ENGINE_COMPONENT(CivilMovement)
public:
    static constexpr float kArrived = 0.001f;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("civil", civil);
        v("speed", speed);
        v("rotateSpeed", rotateSpeed);
    }

    engine::Ref<engine::Transform> civil;
    float speed = 2;
    // Kept for the figure's turning; the walk does not turn it.
    float rotateSpeed = 1;

    // Filled on the first frame: this object's transform, then every transform below it, depth
    // first. Index 0 is never walked to.
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> target;
    engine::Vec3 lastPosition{0};
    int currentPoint = 0;

private:
    void Start() override;
    void Update() override;
    void CollectPoints(engine::Transform& transform);
    engine::Transform* GetNextPoint();
    void Animate(engine::Vec3 position);
};
