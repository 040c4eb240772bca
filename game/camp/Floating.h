#pragma once
// Floating: the idle look of a loose item: it turns about world up and bobs, forever. A flight
// (CollectableItem) stops both, since they are tweens on the item's transform.
#include "engine/core/Behaviour.h"

class Floating : public engine::Behaviour {
    ENGINE_COMPONENT(Floating)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_rotateSpeed", _rotateSpeed);
        v("_floatingTime", _floatingTime);
        v("_floatingHeight", _floatingHeight);
    }

private:
    float _rotateSpeed = 60;  // degrees per second
    float _floatingTime = 1;  // seconds per rise
    float _floatingHeight = 0.2f;

    void Start() override;
};
