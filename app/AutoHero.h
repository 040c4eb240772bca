#pragma once
// AutoHero: the autoplay player of a hero level. It plays with two fingers on the twin sticks, as
// a person would: the left finger walks the hero to the nearest living enemy (or, with none
// near, beside the column of collectors) and the right finger circles to keep the mace swinging.
// Outside the raid's `game` state, or with no hero alive, both fingers are lifted.
#include "engine/core/Math.h"

class AutoHero {
public:
    // Enemies this close (world units) are walked to; farther ones are left to come.
    static constexpr float kEngageDistance = 9;
    // Degrees the spin finger travels each frame: under the hero's 30-degree cap per step.
    static constexpr float kSpinPerFrame = 24;
    // Stick reach in screen pixels from the finger's first touch.
    static constexpr float kReach = 60;

    // Feeds the fingers for the coming frame; false when this is no hero level.
    bool Update();
    // Takes both fingers off the screen.
    void Lift();

private:
    bool _down = false;
    float _spinAngle = 0;

    static engine::Vec3 Goal(engine::Vec3 hero);
};
