/*
 * Sets the numbers of the weaker gunner profile and turns a skill name into its profile by exact,
 * case-sensitive match; the stronger one is the struct's own defaults.
 */
#include "app/GunnerSkill.h"

GunnerSkill GunnerSkill::Newcomer() {
    GunnerSkill skill;
    skill.reactionSeconds = 0.4f;
    skill.fingerSpeed = 450;
    skill.driftPixels = 22;
    skill.driftHz = 0.7f;
    skill.overshoot = 0.35f;
    skill.overshootSeconds = 0.3f;
    skill.liftsPerSecond = 0.2f;
    skill.liftSeconds = 0.6f;
    // The head-up display's top bar: 62 of 960 reference pixels.
    skill.blindTop = 0.065f;
    return skill;
}

std::optional<GunnerSkill> GunnerSkill::Named(std::string_view name) {
    if (name == "good")
        return Good();
    if (name == "newcomer")
        return Newcomer();
    return std::nullopt;
}
