#pragma once
// Gear: a loose gear thrown out of a car. It jumps away from the wreck, waits 2 s of real time,
// then flies in 1 s into the gear counter of the head-up display (GearsGetPoint), shrinking, and
// adds one gear to the saved wallet and to the raid's count. Nobody has to touch it. Without a
// gear counter on screen the gear is counted at once when its flight would begin.
//
// The template "Prefabs/Gear" has at least one child; the first child's local position is the
// look's centre, which the flight brings onto the counter.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class Gear : public engine::Behaviour {
    ENGINE_COMPONENT(Gear)
public:
    static constexpr const char* kPrefabPath = "Prefabs/Gear";
    static constexpr float kMinThrow = 2;
    static constexpr float kMaxThrow = 5;
    static constexpr float kJumpPower = 3;
    static constexpr float kJumpSeconds = 1;
    static constexpr float kWaitSeconds = 2;
    static constexpr float kFlySeconds = 1;
    static constexpr float kEndScale = 0.1f;

    // One gear at `position`, unrotated, at the top of the scene.
    static void DropGear(engine::Vec3 position);

protected:
    void Awake() override;

private:
    static inline engine::Ref<engine::GameObject> _prefab;

    void StartFlyIn();
    engine::Routine GetIt();
    void Count();
};
