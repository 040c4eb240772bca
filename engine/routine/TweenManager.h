#pragma once
// TweenManager: the system that owns and advances every tween, once per frame after routines
// (phase 5). Game code uses Tweens (Tweens.h); this header is for the tween kinds themselves.
//
// A tween made in frame N first advances in frame N+1, so a 1 s tween made before a run of 60
// frames of 1/60 s ends on the 60th. Start values are read when the tween starts (after its
// delay). All tweens end, without completing, when the scene unloads: their targets and the
// owners of their callbacks go with it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Tween.h"

namespace engine {

// What one kind of tween changes. The manager owns the timing; an action maps progress to values.
class TweenAction {
public:
    virtual ~TweenAction() = default;
    // Reads the start values; called once, when the tween starts, while its target lives.
    virtual void Begin() {}
    // Sets the values at progress `p`: 0 is the start, 1 the end; eases may overshoot both.
    virtual void Apply(float p) = 0;
    // How far the tween travels from its start values (for speed-based tweens); negative when
    // the kind has no distance.
    virtual float Distance() const { return -1; }
};

class TweenManager final : public System {
public:
    static constexpr int kOrder = 200;  // after the routine scheduler
    int Order() const override { return kOrder; }

    static TweenManager& Current();

    // `target` is the object the tween acts on (null id: none); the tween ends silently once it
    // is destroyed.
    TweenHandle Add(ObjectId target, float duration, std::unique_ptr<TweenAction> action);

    bool IsActive(TweenHandle handle) const;
    void Kill(TweenHandle handle, bool complete);
    void Rewind(TweenHandle handle);
    // Tweens whose target is `target` or, for a game object, one of its components.
    void KillAll(const Object& target);
    void RewindAll(const Object& target);

    void SetEase(TweenHandle handle, Ease ease);
    void SetLoops(TweenHandle handle, int loops, LoopType type);
    void SetSpeedBased(TweenHandle handle);
    void SetDelay(TweenHandle handle, float seconds);
    void SetRealTime(TweenHandle handle, bool realTime);
    void SetOnComplete(TweenHandle handle, std::function<void()> fn);
    void SetOnUpdate(TweenHandle handle, std::function<void()> fn);

    void AfterUpdate() override;
    void SceneUnloading(Scene&) override;

private:
    struct Tween {
        uint64_t id = 0;
        ObjectId target;
        std::unique_ptr<TweenAction> action;
        float duration = 0;  // of one cycle; the speed until a speed-based tween starts
        float delay = 0;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        bool speedBased = false;
        bool realTime = false;
        std::function<void()> onComplete;
        std::function<void()> onUpdate;

        long heldUntilAfter = 0;  // frame of creation or rewind: no time counts in it
        double waited = 0;        // of the delay
        double elapsed = 0;       // in the current cycle
        int cycle = 0;            // cycles completed
        bool begun = false;       // start values read
        bool dead = false;
    };

    // Stable addresses: callbacks may add tweens while one is being advanced.
    std::vector<std::unique_ptr<Tween>> _tweens;
    uint64_t _nextId = 0;
    int _busy = 0;  // depth of walks and setter calls in progress; nothing is freed meanwhile

    Tween* Find(TweenHandle handle) const;
    bool TargetGone(const Tween& tween) const;
    bool Matches(const Tween& tween, const Object& target) const;
    void Advance(Tween& tween, double delta);
    void Begin(Tween& tween);
    // Sets the values at `fraction` of cycle number `cycle` (from 0).
    void ApplyCycle(Tween& tween, int cycle, double fraction);
    void Finish(Tween& tween);
    void RewindTween(Tween& tween);
    void Sweep();
};

}  // namespace engine
