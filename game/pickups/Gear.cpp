/*
 * Throws a gear out, lets it rest, flies it to the on-screen counter and adds it to the totals.
 * Each stage starts the next: the jump's completion starts a delay, the delay calls StartFlyIn,
 * and that runs GetIt or counts at once. Both routes end in Count, which destroys the object.
 */
#include "game/pickups/Gear.h"

#include "engine/content/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Tweens.h"
#include "game/core/Currency.h"
#include "game/core/Game.h"
#include "game/core/SaturatingInt.h"
#include "game/pickups/GearsGetPoint.h"

void Gear::DropGear(engine::Vec3 position) {
    // Loaded at the first drop and reused while it stays valid.
    if (!_prefab)
        _prefab = engine::Resources::Load(kPrefabPath);
    if (const engine::GameObject* prefab = _prefab.Get())
        engine::Instantiate(*prefab, position, engine::math::Identity());
}

void Gear::Awake() {
    const float distance = engine::Random::Range(kMinThrow, kMaxThrow);
    const int degrees = engine::Random::Range(0, 360);
    const engine::Vec3 direction =
        engine::math::AngleAxis(static_cast<float>(degrees), engine::math::kUp) *
        engine::math::kForward;
    engine::Transform& transform = GetTransform();
    engine::Tweens::Jump(transform, transform.Position() + direction * distance, kJumpPower, 1,
                         kJumpSeconds)
        .OnComplete([self = engine::Ref<Gear>(this)] {
            engine::Tweens::DelayedCall(
                kWaitSeconds,
                [self] {
                    // The callbacks hold a Ref instead of a bare pointer: a gear destroyed during
                    // the jump or the wait reads as null and is not counted.
                    if (Gear* gear = self.Get())
                        gear->StartFlyIn();
                },
                true);
        });
}

void Gear::StartFlyIn() {
    // With no counter to fly to, the gear is credited on the spot and not lost.
    if (!GearsGetPoint::Instance()) {
        Count();
        return;
    }
    StartRoutine(GetIt());
}

engine::Routine Gear::GetIt() {
    engine::Transform& transform = GetTransform();
    const engine::Vec3 start = transform.Position();
    const engine::Vec3 centre =
        transform.ChildCount() > 0 ? transform.GetChild(0).LocalPosition() : engine::Vec3(0);
    float t = 0;
    while (t < 1) {
        t = engine::math::Clamp01(t + engine::Time::DeltaTime() / kFlySeconds);
        const GearsGetPoint* point = GearsGetPoint::Instance();
        // The counter left the screen: the gear is counted all the same.
        if (!point)
            break;
        // Aims the first child's centre, not the pivot, at the counter: at scale 1 with a centre
        // of (0, 0.5, 0) the pivot heads 0.5 below the point. Read afresh each frame, so a moving
        // counter is followed.
        const engine::Vec3 goal = point->Position() - transform.LocalScale() * centre;
        transform.SetPosition(start + (goal - start) * t);
        transform.SetLocalScale(engine::Vec3(1) + (engine::Vec3(kEndScale) - engine::Vec3(1)) * t);
        co_await engine::NextFrame{};
    }
    Count();
}

void Gear::Count() {
    Currency::SetGears(SaturatingAdd(Currency::Gears(), 1));
    // The raid's own tally needs a Game; the currency above is credited without one.
    if (Game* game = Game::Instance())
        game->SetLevelGears(SaturatingAdd(game->LevelGears(), 1));
    engine::Destroy(GetGameObject());
}
