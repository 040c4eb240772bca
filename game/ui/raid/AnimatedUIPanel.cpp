/*
 * Takes a window through opening and closing, with its animations setting the pace. Open just
 * activates the object; Close starts the closing state, and the end events arrive through
 * OnAnimationEvent to allow touches or to deactivate the object. LateUpdate derives the opacity
 * from the state that is playing.
 */
#include "game/ui/raid/AnimatedUIPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/routine/Tweens.h"

namespace {
constexpr const char* kOpenEvent = "OnAnimationOpen";
constexpr const char* kCloseEvent = "OnAnimationClose";
}  // namespace

void AnimatedUIPanel::Awake() {
    _animator = GetComponent<engine::Animator>();
    _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void AnimatedUIPanel::Open() {
    GetGameObject().SetActive(true);
}

void AnimatedUIPanel::Open(float delay) {
    engine::Tweens::DelayedCall(
        delay,
        [panel = engine::Ref<AnimatedUIPanel>(this)] {
            // The window may be destroyed during the delay; the Ref is then empty and nothing
            // opens.
            if (AnimatedUIPanel* p = panel.Get())
                p->Open();
        },
        true);
}

void AnimatedUIPanel::Close() {
    // Touches stop at once rather than at the animation's end, so a fading window's buttons cannot
    // be pressed.
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetInteractable(false);
    if (engine::Animator* animator = _animator.Get())
        animator->Play(kCloseState);
}

void AnimatedUIPanel::OnAnimationOpen() {
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetInteractable(true);
}

void AnimatedUIPanel::OnAnimationClose() {
    GetGameObject().SetActive(false);
}

bool AnimatedUIPanel::OnAnimationEvent(const std::string& function) {
    if (function == kOpenEvent) {
        OnAnimationOpen();
        return true;
    }
    if (function == kCloseEvent) {
        OnAnimationClose();
        return true;
    }
    return false;
}

void AnimatedUIPanel::LateUpdate() {
    engine::Animator* animator = _animator.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!animator || !group)
        return;
    engine::AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
    if (state.name.empty())
        return;
    // Normalized time can run past 1, hence the clamp. At 0.25 an opening window has alpha 0.25
    // and a closing one 0.75.
    float progress = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    group->SetAlpha(state.IsName(kCloseState) ? 1 - progress : progress);
}
