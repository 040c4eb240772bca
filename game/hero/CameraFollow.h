#pragma once
// CameraFollow: the hero level's camera. On its first frame it takes its place `_offsetDistance`
// behind the hero along its own view; every physics step it closes the fraction
// min(_lerp x step, 1) of the way to its spot. It never turns: it keeps its scene orientation.
//
// The spot is that place, unless the hero and the column (every living collector, feet and
// head) do not all fit in the frame from there: then it moves across the view and back along it
// as little as it must to fit them, at most `_maxPullBack` units farther back. The frame runs
// from `_frameMin` to `_frameMax`, fractions of the view from its lower left (the head-up
// display's bar along the top stays clear); it must hold the view's centre. (The camp's follow
// camera is Kestrum::CameraFollow.)
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CameraFollow : public engine::Behaviour {
    ENGINE_COMPONENT(CameraFollow)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_offsetDistance", _offsetDistance);
        v("_lerp", _lerp);
        v("_frameMin", _frameMin);
        v("_frameMax", _frameMax);
        v("_maxPullBack", _maxPullBack);
    }

    // Height of the head above a figure's feet, for what must stay in frame.
    static constexpr float kFigureHeight = 1.8f;

    engine::Vec3 Offset() const { return _offset; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // Where the camera heads for, seen from the hero at `hero`.
    engine::Vec3 Goal(engine::Vec3 hero) const;
    // The hero's and the column's feet and heads.
    std::vector<engine::Vec3> FramedPoints(engine::Vec3 hero) const;

    float _offsetDistance = 5;
    float _lerp = 5;
    engine::Vec2 _frameMin{0.2f, 0.25f};
    engine::Vec2 _frameMax{0.8f, 0.78f};
    float _maxPullBack = 20;
    engine::Vec3 _offset{0};
    bool _placed = false;
};
