#pragma once
// Animator tests: a TestWorld whose content root is tests/engine/anim/data, animators built in
// code, and a component that records the animation events it receives.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventHandler.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

// Handles the names in `handles`; records every event it handled.
class EventRecorder : public engine::Component, public engine::IAnimationEventHandler {
    ENGINE_COMPONENT(EventRecorder)
public:
    std::vector<std::string> handles{"OnEnter", "OnHalf", "OnAnimationClose", "OnStep", "OnAim"};
    std::vector<std::string> received;

    bool OnAnimationEvent(const std::string& function) override {
        if (std::find(handles.begin(), handles.end(), function) == handles.end())
            return false;
        received.push_back(function);
        return true;
    }
    int Count(const std::string& function) const {
        return static_cast<int>(std::count(received.begin(), received.end(), function));
    }
};

class AnimatorWorld : public TestWorld {
protected:
    // Exact binary fractions, so normalised times land on the values the tests name.
    static constexpr float kEighth = 0.125f;

    AnimatorWorld() { engine::SetContentRoot(ROTORGUARD_SOURCE_DIR "/tests/engine/anim/data"); }
    ~AnimatorWorld() override { engine::SetContentRoot({}); }

    engine::Animator& MakeAnimator(const std::string& controller, const char* name = "Model") {
        auto& go = engine::GameObject::Create(name);
        auto& animator = go.AddComponent<engine::Animator>();
        animator.SetController(controller);
        return animator;
    }
    void StepEighths(int eighths) { runtime.Step(eighths, kEighth); }
    std::string State(const engine::Animator& animator, int layer = 0) const {
        return animator.GetCurrentStateInfo(layer).name;
    }
    int LogCount(std::string_view text) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](const auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }
};
