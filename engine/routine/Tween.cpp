/*
 * Forwards tween options to the TweenManager, which finds the tween by the handle's id. The handle
 * holds no options itself, so these methods are const and return a copy naming the same tween for
 * chaining. If the tween has ended, the lookup fails and nothing changes.
 */
#include "engine/routine/Tween.h"

#include "engine/routine/TweenManager.h"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) const {
    TweenManager::Current().SetEase(*this, ease);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    TweenManager::Current().SetLoops(*this, loops, type);
    return *this;
}

// Ignored once the start values have been read.
TweenHandle TweenHandle::SetSpeedBased() const {
    TweenManager::Current().SetSpeedBased(*this);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    TweenManager::Current().SetDelay(*this, seconds);
    return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
    TweenManager::Current().SetRealTime(*this, realTime);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    TweenManager::Current().SetOnComplete(*this, std::move(fn));
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    TweenManager::Current().SetOnUpdate(*this, std::move(fn));
    return *this;
}

}  // namespace engine
