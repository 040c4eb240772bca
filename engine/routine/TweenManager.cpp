#include "engine/routine/TweenManager.h"

#include <algorithm>

#include "engine/core/ClassCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<TweenManager>()); });

// Summed frame times drift by float rounding; a cycle this close to its end counts as done, so a
// 1 s tween at 60 frames per second ends on the 60th frame, not the 61st.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

TweenManager& TweenManager::Current() {
    (void)kRegistered;
    return *Runtime::Current().FindSystem<TweenManager>();
}

TweenHandle TweenManager::Add(ObjectId target, float duration,
                              std::unique_ptr<TweenAction> action) {
    auto tween = std::make_unique<Tween>();
    tween->id = ++_nextId;
    tween->target = target;
    tween->duration = std::max(0.0f, duration);
    tween->action = std::move(action);
    tween->heldUntilAfter = Time::FrameCount();
    _tweens.push_back(std::move(tween));
    return TweenHandle(_nextId);
}

TweenManager::Tween* TweenManager::Find(TweenHandle handle) const {
    // Ids grow with every tween and sweeping keeps the order, so the list is sorted by id.
    auto it = std::lower_bound(_tweens.begin(), _tweens.end(), handle.Id(),
                               [](const auto& t, uint64_t id) { return t->id < id; });
    if (it == _tweens.end() || (*it)->id != handle.Id() || (*it)->dead)
        return nullptr;
    return it->get();
}

bool TweenManager::TargetGone(const Tween& tween) const {
    return tween.target && !ObjectRegistry::Find(tween.target);
}

bool TweenManager::Matches(const Tween& tween, const Object& target) const {
    if (tween.target == target.Id())
        return true;
    auto* object = ClassCast<const GameObject>(&target);
    if (!object)
        return false;
    auto* component = ClassCast<Component>(ObjectRegistry::Find(tween.target));
    return component && &component->GetGameObject() == object;
}

bool TweenManager::IsActive(TweenHandle handle) const {
    const Tween* tween = Find(handle);
    return tween && !TargetGone(*tween);
}

void TweenManager::AfterUpdate() {
    const long frame = Time::FrameCount();
    ++_busy;
    // Index loop over the tweens that existed at the start: callbacks may add more.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *_tweens[i];
        if (tween.dead || tween.heldUntilAfter >= frame)
            continue;
        if (TargetGone(tween)) {
            tween.dead = true;
            continue;
        }
        Advance(tween, tween.realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    --_busy;
    Sweep();
}

void TweenManager::Advance(Tween& tween, double delta) {
    if (tween.waited < tween.delay) {
        tween.waited += delta;
        if (tween.waited + kTimeEpsilon < tween.delay)
            return;
        delta = std::max(0.0, tween.waited - tween.delay);
        tween.waited = tween.delay;
    }
    if (!tween.begun)
        Begin(tween);
    tween.elapsed += delta;
    // A long frame may finish several cycles; the leftover time carries into the next one.
    while (tween.elapsed + kTimeEpsilon >= tween.duration) {
        ++tween.cycle;
        if (tween.loops >= 0 && tween.cycle >= tween.loops) {
            ApplyCycle(tween, tween.loops - 1, 1.0);
            Finish(tween);
            return;
        }
        if (tween.duration <= 0) {
            // An endless loop of empty cycles: one cycle per frame.
            tween.elapsed = 0;
            ApplyCycle(tween, tween.cycle - 1, 1.0);
            break;
        }
        tween.elapsed = std::max(0.0, tween.elapsed - tween.duration);
    }
    if (tween.duration > 0)
        ApplyCycle(tween, tween.cycle, tween.elapsed / tween.duration);
    // A copy: the callback may replace itself.
    if (std::function<void()> onUpdate = tween.onUpdate)
        onUpdate();
}

void TweenManager::Begin(Tween& tween) {
    tween.begun = true;
    tween.action->Begin();
    if (!tween.speedBased)
        return;
    float distance = tween.action->Distance();
    if (distance < 0)
        return;
    float speed = tween.duration;
    tween.duration = speed > 0 ? distance / speed : 0;
}

void TweenManager::ApplyCycle(Tween& tween, int cycle, double fraction) {
    // A yoyo's backward cycle plays the forward one mirrored in time.
    bool backwards = tween.loopType == LoopType::Yoyo && cycle % 2 == 1;
    float t = static_cast<float>(backwards ? 1.0 - fraction : fraction);
    tween.action->Apply(Eased(tween.ease, t));
}

void TweenManager::Finish(Tween& tween) {
    tween.dead = true;
    std::function<void()> onUpdate = tween.onUpdate;
    std::function<void()> onComplete = std::move(tween.onComplete);
    if (onUpdate)
        onUpdate();
    if (onComplete)
        onComplete();
}

void TweenManager::Kill(TweenHandle handle, bool complete) {
    Tween* tween = Find(handle);
    if (!tween)
        return;
    if (!complete || TargetGone(*tween)) {
        tween->dead = true;
        Sweep();
        return;
    }
    ++_busy;
    if (!tween->begun)
        Begin(*tween);
    // An endless tween completes at the end of the cycle it is in.
    int last = tween->loops < 0 ? tween->cycle : tween->loops - 1;
    ApplyCycle(*tween, last, 1.0);
    --_busy;
    // A setter that killed its own tween meanwhile has the last word: no completion.
    if (tween->dead) {
        Sweep();
        return;
    }
    tween->dead = true;
    std::function<void()> onComplete = std::move(tween->onComplete);
    Sweep();
    if (onComplete)
        onComplete();
}

void TweenManager::RewindTween(Tween& tween) {
    if (TargetGone(tween))
        return;
    // Start values are kept from the first start, so the rewound tween replays the same path.
    if (tween.begun)
        ApplyCycle(tween, 0, 0.0);
    tween.waited = 0;
    tween.elapsed = 0;
    tween.cycle = 0;
    tween.heldUntilAfter = Time::FrameCount();
}

void TweenManager::Rewind(TweenHandle handle) {
    Tween* tween = Find(handle);
    if (!tween)
        return;
    ++_busy;
    RewindTween(*tween);
    --_busy;
    Sweep();
}

void TweenManager::KillAll(const Object& target) {
    for (auto& tween : _tweens) {
        if (!tween->dead && Matches(*tween, target))
            tween->dead = true;
    }
    Sweep();
}

void TweenManager::RewindAll(const Object& target) {
    // Index loop: a rewind applies values, which may run setters that add tweens.
    ++_busy;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Tween& tween = *_tweens[i];
        if (!tween.dead && Matches(tween, target))
            RewindTween(tween);
    }
    --_busy;
    Sweep();
}

void TweenManager::SetEase(TweenHandle handle, Ease ease) {
    if (Tween* tween = Find(handle))
        tween->ease = ease;
}

void TweenManager::SetLoops(TweenHandle handle, int loops, LoopType type) {
    Tween* tween = Find(handle);
    if (!tween)
        return;
    tween->loops = loops < 0 ? -1 : std::max(1, loops);
    tween->loopType = type;
}

void TweenManager::SetSpeedBased(TweenHandle handle) {
    Tween* tween = Find(handle);
    if (tween && !tween->begun)
        tween->speedBased = true;
}

void TweenManager::SetDelay(TweenHandle handle, float seconds) {
    if (Tween* tween = Find(handle))
        tween->delay = std::max(0.0f, seconds);
}

void TweenManager::SetRealTime(TweenHandle handle, bool realTime) {
    if (Tween* tween = Find(handle))
        tween->realTime = realTime;
}

void TweenManager::SetOnComplete(TweenHandle handle, std::function<void()> fn) {
    if (Tween* tween = Find(handle))
        tween->onComplete = std::move(fn);
}

void TweenManager::SetOnUpdate(TweenHandle handle, std::function<void()> fn) {
    if (Tween* tween = Find(handle))
        tween->onUpdate = std::move(fn);
}

void TweenManager::SceneUnloading(Scene&) {
    for (auto& tween : _tweens)
        tween->dead = true;
    Sweep();
}

void TweenManager::Sweep() {
    // Never free a tween while a walk or a setter further up the stack may still hold it.
    if (_busy > 0)
        return;
    std::erase_if(_tweens, [](const auto& t) { return t->dead; });
}

}  // namespace engine
