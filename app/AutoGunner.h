#pragma once
// AutoGunner: the autoplay player's hands on the aiming surface during a raid, played like a
// good human gunner. It looks at what is on the screen (enemies, barriers, the column, the
// crosshair and the gun's heat bar), picks the enemy most dangerous to the column (a barrier
// holding the column up when no enemy is near), and drags a finger on the aiming surface to bring
// the crosshair onto it, leading a walking enemy a little. It holds fire while it has a target,
// lets go before the gun overheats and touches again once it has cooled.
//
// Human limits (GunnerSkill): a new target is taken only a reaction time after it became the one
// to take, and the finger moves at most so many pixels a second (the crosshair 1.7 times as
// fast). A weaker skill also lets the aim drift and overshoot, lifts the finger now and then and
// sees less of the screen; its chance draws come from its own generator, seeded by the run, so a
// run repeats. When the finger nears the edge of the screen it is lifted and put down again in
// the middle.
#include <random>
#include <vector>

#include "app/AutoFinger.h"
#include "app/GunnerSkill.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AutoGunner {
public:
    explicit AutoGunner(GunnerSkill skill = GunnerSkill::Good(), unsigned long seed = 1)
        : _skill(skill), _chance(static_cast<std::minstd_rand::result_type>(seed)) {}

    // Let go at this heat, touch again below the second.
    static constexpr float kReleaseHeat = 0.85f;
    static constexpr float kResumeHeat = 0.3f;
    // How much closer to the column another target must be to draw the fire away.
    static constexpr float kSwitchMargin = 2;
    // A barrier counts as this much farther from the column than it is: enemies come first.
    static constexpr float kBarrierPatience = 6;

    void Update(AutoFinger& finger, float frameSeconds);
    // A new raid: no target, finger off the glass.
    void Reset();

    // The enemy or barrier under fire, or null.
    engine::Component* Target() const { return _target.Get(); }

private:
    GunnerSkill _skill;
    std::minstd_rand _chance;
    engine::Ref<engine::Component> _target;
    engine::Ref<engine::Component> _noticed;  // the target to be once reacted to
    float _noticedFor = 0;
    bool _cooling = false;
    // The raid's barriers, looked up once: none come later.
    std::vector<engine::Ref<engine::Component>> _barriers;
    bool _barriersFound = false;
    float _seconds = 0;  // raid time as the gunner lives it, for the drift
    float _liftedFor = 0;
    float _sinceSwitch = 0;
    engine::Vec2 _sweepFrom{0};

    bool Sees(const engine::Component& target) const;
    // A lift of the finger begins now and then, and lasts its time.
    bool Lifted(float frameSeconds);
    engine::Vec2 Flaws(engine::Vec2 goal) const;

    void ChooseTarget(float frameSeconds);
    bool WantsFire();
    void Aim(AutoFinger& finger, float frameSeconds, const engine::Component& target);
};
