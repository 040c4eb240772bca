#pragma once
// AnimatedUIPanel: a raid window that opens and closes by animation and takes no touches while
// it animates.
//
// The Animator on the same object plays the opening state on every activation and the state
// "Close" on Close(); their end events call OnAnimationOpen and OnAnimationClose. While a state
// plays, the window's CanvasGroup opacity follows it, so the window fades in and out.
#include <string>

#include "engine/anim/AnimationEventHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class AnimatedUIPanel : public engine::Behaviour, public engine::IAnimationEventHandler {
    ENGINE_COMPONENT(AnimatedUIPanel)
public:
    static constexpr const char* kCloseState = "Close";

    // Shows the window; its opening animation plays from the controller's entry state.
    void Open();
    // Open() after `delay` seconds of real time, so it fires even while the game is paused.
    void Open(float delay);
    // Makes the window non-interactive and plays "Close"; the window hides itself at its end.
    void Close();

    void OnAnimationOpen();
    void OnAnimationClose();

    bool OnAnimationEvent(const std::string& function) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
