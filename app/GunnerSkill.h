#pragma once
// GunnerSkill: how well the autoplay gunner (AutoGunner) plays, by name (--autoplay-skill).
//
//   good      the default: reacts in 0.25 s, moves the finger up to 700 pixels a second, aims
//             true and watches the whole screen.
//   newcomer  someone playing for the first time: reacts in about 0.4 s, moves the finger more
//             slowly, the aim drifts and overshoots a new target, the finger is lifted now and
//             then, and only enemies in the free play area (not under the display's top bar or
//             off screen) are seen: it does not know where they will come from.
#include <optional>
#include <string_view>

struct GunnerSkill {
    float reactionSeconds = 0.25f;
    float fingerSpeed = 700;
    // The aim wanders this many pixels round the goal, this many times a second.
    float driftPixels = 0;
    float driftHz = 0;
    // A sweep to a new target goes past it by this share of the way, for overshootSeconds.
    float overshoot = 0;
    float overshootSeconds = 0;
    // Lifts of the finger: how often on average, and for how long.
    float liftsPerSecond = 0;
    float liftSeconds = 0;
    // Share of the screen's height at the top where nothing is seen.
    float blindTop = 0;

    static GunnerSkill Good() { return {}; }
    static GunnerSkill Newcomer();
    // Null for a name that is neither "good" nor "newcomer".
    static std::optional<GunnerSkill> Named(std::string_view name);
};
