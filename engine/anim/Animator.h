#pragma once
// Animator: plays the state machines of a controller file on its object, once per frame after
// Update (before routines).
//
//   auto* animator = GetComponentInChildren<engine::Animator>();  // "_controller":
//   "Animators/Enemy" animator->SetBool("walk", true); animator->SetTrigger("hit");
//   animator->Play("idle", -1, 0.3f);
//   if (animator->GetCurrentStateInfo(0).IsName("Close")) ...
//
// Parameters and states are named as in the controller file (content/FORMAT-animator.md); the id
// overloads take Animator::StringToHash(name). A name the controller does not know logs one
// warning per controller and name and changes nothing. Events of the playing states call
// IAnimationEventHandler::OnAnimationEvent on the components of the Animator's object. The
// machine runs in scaled time, standing still while the time scale is 0, unless "_unscaledTime"
// is set. Each activation (object shown, component enabled) starts the controller afresh: default
// states, layer weights and parameter values. Renderers pose models from the state infos, the
// transition progress and the layer weights.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class AnimatorLayerPlayback;
struct AnimatorValue;

// A snapshot of one playing state. Empty (no name, hash 0) when there is none.
struct AnimatorStateInfo {
    std::string name;
    int nameHash = 0;
    // 0 at the state's start, 1 at the end of its first pass; keeps growing afterwards (the
    // integer part counts finished passes), also for states that do not loop.
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass at speed 1
    float speed = 1;   // the state's own speed, before the animator's
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    Animator();
    ~Animator() override;

    static constexpr int StringToHash(std::string_view name) {
        return AnimatorController::Hash(name);
    }

    void Fields(FieldVisitor& v) override;

    // Content path of the controller file, e.g. "Animators/Collector" (".json" implied).
    const std::string& ControllerPath() const { return _controller; }
    // Binds another controller at once and starts it afresh; "" leaves none.
    void SetController(std::string path);
    // The bound controller; null before the first activation, or when its file failed to load.
    const AnimatorController* Controller() const { return _bound.get(); }

    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    // Multiplies every state's speed; negative values are taken as 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // A trigger stays set until a transition that tests it is taken, or until ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // Enters the state at once at `normalizedTime` (negative taken as 0), ending any cross-fade.
    // Layer -1: the first layer that has a state of that name. Events from the entry time on
    // fire as the state advances.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    // Blends into the state from its start over `seconds`.
    void CrossFade(std::string_view stateName, float seconds, int layer = -1);

    // For readers every frame: the current (or blending-in) state of a layer as its index in
    // the controller layer's states, -1 for none, with its normalised time; no name is copied.
    struct StateTime {
        int state = -1;
        float normalizedTime = 0;
    };
    StateTime CurrentStateTime(int layer) const { return TimeOf(layer, false); }
    StateTime NextStateTime(int layer) const { return TimeOf(layer, true); }

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The state being blended in; empty when no cross-fade runs.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // 0 at the start of a cross-fade, 1 at its end; 0 when none runs.
    float GetTransitionProgress(int layer) const;

    int LayerCount() const;
    // Index of the layer of that name, or -1.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1. A layer of weight 0 keeps time and takes transitions but fires no events.
    void SetLayerWeight(int layer, float weight);

protected:
    void OnEnable() override;

private:
    friend class AnimatorSystem;

    std::string _controller;
    bool _unscaledTime = false;

    std::shared_ptr<const AnimatorController> _bound;
    std::string _boundPath;
    unsigned _bindings = 0;  // grows with every fresh start, so a running event pass can tell
    float _speed = 1;
    std::vector<AnimatorValue> _values;
    std::vector<AnimatorLayerPlayback> _layers;
    bool _listed = false;  // in the system's list of animators to step

    // One frame: advance every layer, then deliver the events passed.
    void Evaluate();
    void Bind();
    void Restart();
    void Deliver(const std::string& function);

    AnimatorValue* Value(std::string_view name, AnimatorParameterType type);
    AnimatorValue* Value(int id, AnimatorParameterType type);
    const AnimatorValue* Value(std::string_view name, AnimatorParameterType type) const;
    const AnimatorValue* Value(int id, AnimatorParameterType type) const;
    const AnimatorValue* Checked(int index, AnimatorParameterType type,
                                 const std::string& label) const;
    // The layer, or null with a warning when there is none of that index.
    const AnimatorLayerPlayback* Layer(int layer) const;
    // Layer and state index for Play/CrossFade; false with a warning when not found.
    bool FindState(std::string_view stateName, int layer, int& layerOut, int& stateOut) const;
    AnimatorStateInfo Info(int layer, bool next) const;
    StateTime TimeOf(int layer, bool next) const;
    void WarnOnce(const std::string& key, const std::string& line) const;
};

}  // namespace engine
