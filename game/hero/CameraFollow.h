#pragma once
// CameraFollow: the hero level's camera. On its first frame it takes its place `_offsetDistance`
// behind the hero along its own view; every physics step it closes the fraction
// min(_lerp x step, 1) of the way to that spot. It never turns: it keeps its scene orientation.
//
// So that the column stays in view while the hero roams from it, the spot leads towards the
// column's middle (the living collectors' mean position) and pulls back: nothing while the
// column is within `_leadFrom` of the hero, growing to half way there and `_pullBack` times the
// distance more once it is `_leadTo` away or farther. (The camp's follow camera is
// Kestrum::CameraFollow.)
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CameraFollow : public engine::Behaviour {
    ENGINE_COMPONENT(CameraFollow)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_offsetDistance", _offsetDistance);
        v("_lerp", _lerp);
        v("_leadFrom", _leadFrom);
        v("_leadTo", _leadTo);
        v("_pullBack", _pullBack);
    }

    // The share of the way to the column the spot leads: at most kMaxLead.
    static constexpr float kMaxLead = 0.5f;

    engine::Vec3 Offset() const { return _offset; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // Where the camera heads for, seen from the hero at `hero`.
    engine::Vec3 Goal(engine::Vec3 hero) const;

    float _offsetDistance = 5;
    float _lerp = 5;
    float _leadFrom = 3;
    float _leadTo = 12;
    float _pullBack = 1.5f;
    engine::Vec3 _offset{0};
    bool _placed = false;
};
