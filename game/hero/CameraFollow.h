#pragma once
// CameraFollow: the hero level's camera. On its first frame it takes its place `_offsetDistance`
// behind the hero along its own view; every physics step it closes the fraction
// min(_lerp x step, 1) of the way to that spot. It never turns: it keeps its scene orientation.
// (The camp's follow camera is Kestrum::CameraFollow.)
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CameraFollow : public engine::Behaviour {
    ENGINE_COMPONENT(CameraFollow)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_offsetDistance", _offsetDistance);
        v("_lerp", _lerp);
    }

    engine::Vec3 Offset() const { return _offset; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float _offsetDistance = 5;
    float _lerp = 5;
    engine::Vec3 _offset{0};
    bool _placed = false;
};
