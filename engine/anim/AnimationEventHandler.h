#pragma once
// IAnimationEventHandler: how a component receives the animation events of the Animator on its
// object. The Animator offers each event to every component of its object that implements this.
//
//   class AnimatedUIPanel : public engine::Behaviour, public engine::IAnimationEventHandler {
//       bool OnAnimationEvent(const std::string& function) override {
//           if (function == "OnAnimationClose") return OnAnimationClose(), true;
//           return false;
//       }
//   };
#include <string>

namespace engine {

class IAnimationEventHandler {
public:
    virtual ~IAnimationEventHandler() = default;
    // Runs the handler named `function`; true when this component has one of that name. Called
    // during the animation step of the frame, after Update; the handler may change the object
    // (deactivate it, play another state) and the Animator stops delivering this frame's later
    // events once it is no longer active and enabled.
    virtual bool OnAnimationEvent(const std::string& function) = 0;
};

}  // namespace engine
