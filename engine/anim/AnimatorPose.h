#pragma once
// AnimatorPose: poses a procedural model from the states of the Animator on its object, so a
// figure made of a few shapes visibly walks, works, strikes and falls.
//
// Each pose names a state and shapes the model's local transform over the state's normalised
// time: a bounce, a side sway, a constant lean, and a fall with a sink over the state's first
// pass. Cross-fades blend the two states' poses; states without a pose stand at rest. The rest
// pose is the model's local transform when it wakes.
//
// Content fields: "_layer" (the Animator layer read, default 0) and "_poses", a list of
// {"state", "bounceHeight", "bouncesPerPass", "swayDegrees", "leanDegrees", "fallDegrees",
//  "sink"}; angles pitch about the model's X axis (forward is positive), sway rolls about Z.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class AnimatorController;

struct StatePose {
    std::string state;
    float bounceHeight = 0;
    float bouncesPerPass = 1;
    float swayDegrees = 0;
    float leanDegrees = 0;
    float fallDegrees = 0;
    float sink = 0;

    void Fields(FieldVisitor& v) {
        v("state", state);
        v("bounceHeight", bounceHeight);
        v("bouncesPerPass", bouncesPerPass);
        v("swayDegrees", swayDegrees);
        v("leanDegrees", leanDegrees);
        v("fallDegrees", fallDegrees);
        v("sink", sink);
    }
};

class AnimatorPose final : public Behaviour {
    ENGINE_COMPONENT(AnimatorPose)
public:
    // Offset from the rest pose: height above it, pitch and roll in degrees.
    struct Offset {
        float height = 0;
        float pitch = 0;
        float roll = 0;
    };

    // The offset `pose` gives at `normalizedTime` of its state.
    static Offset Evaluate(const StatePose& pose, float normalizedTime);

    // Poses for figures built in code; scene files set "_poses".
    void SetPoses(std::vector<StatePose> poses) {
        _poses = std::move(poses);
        _indexed = nullptr;
    }

    void Fields(FieldVisitor& v) override {
        v("_layer", _layer);
        v("_poses", _poses);
        _indexed = nullptr;
    }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    int _layer = 0;
    std::vector<StatePose> _poses;
    Vec3 _restPosition{0};
    Quat _restRotation{1, 0, 0, 0};
    Ref<Animator> _animator;
    // Per state of the layer, the index of its pose or -1; made for the `_indexed` controller.
    std::vector<int> _poseOfState;
    const AnimatorController* _indexed = nullptr;

    Animator* FindAnimator();
    void IndexPoses(const AnimatorController& controller);
    Offset OffsetFor(int state, float normalizedTime) const;
};

}  // namespace engine
