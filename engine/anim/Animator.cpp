/*
 * Steps the layers of a bound controller once per frame and hands the events they pass to the
 * object's components. Activation or a changed path leads to Restart, which rebuilds _values and
 * _layers in the order of the controller's parameters and layers, so one index serves both sides.
 * Evaluate advances every layer before it delivers any event. The public getters and setters reach
 * the same two vectors through lookups that log a missing name or index once, and without a
 * controller they quietly do nothing or return defaults.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimationEventHandler.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/detail/AnimatorLayerPlayback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// The default `layer` argument of Play and CrossFade.
constexpr int kAnyLayer = -1;
}

// Defined here because the header only forward-declares the element types of _values and _layers,
// and the vectors need them complete.
Animator::Animator() = default;
Animator::~Animator() = default;

// Only the path and the time mode are stored; speed, parameter values and layer state exist at run
// time alone.
void Animator::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("_controller", _controller);
    v("_unscaledTime", _unscaledTime);
}

void Animator::SetController(std::string path) {
    _controller = std::move(path);
    Bind();
}

void Animator::SetSpeed(float speed) {
    _speed = std::max(0.0f, speed);
}

void Animator::OnEnable() {
    // A null _bound also lands here, so a controller that failed to load is asked for again at
    // each activation.
    if (!_bound || _boundPath != _controller) {
        Bind();
    } else {
        Restart();
    }
    AnimatorSystem::Current().Add(*this);
}

void Animator::Bind() {
    // Recorded even when the load fails; otherwise Evaluate would see a differing path and bind
    // again every frame.
    _boundPath = _controller;
    _bound = _controller.empty() ? nullptr : AnimatorSystem::Current().Load(_controller);
    Restart();
}

void Animator::Restart() {
    // Counted before the early return, so that switching to no controller also ends an event pass
    // in progress.
    ++_bindings;
    _values.clear();
    _layers.clear();
    if (!_bound)
        return;
    // One value per parameter at the same index, which Checked relies on.
    for (const auto& p : _bound->Parameters()) {
        _values.push_back({p.defaultBool, p.defaultInt, p.defaultFloat});
    }
    _layers.resize(_bound->Layers().size());
    for (size_t i = 0; i < _layers.size(); ++i)
        _layers[i].Reset(_bound->Layers()[i]);
}

void Animator::Evaluate() {
    // The field may have been written after activation (content read onto a live object).
    if (_boundPath != _controller)
        Bind();
    if (!_bound)
        return;
    // At speed 0.5, a frame of 0.02 s moves the layers by 0.01 s.
    const float seconds = (_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * _speed;
    // The definitions stay alive while handlers run, even if one of them swaps the controller.
    const std::shared_ptr<const AnimatorController> controller = _bound;
    std::vector<const AnimationEventKey*> fired;
    // Layers step in order against the same _values. Events are only collected here, so a handler
    // sees all layers already advanced and cannot resize _layers during the loop.
    for (size_t i = 0; i < _layers.size(); ++i) {
        _layers[i].Step(controller->Layers()[i], _values, seconds, fired);
    }
    // Local copies, because a handler may destroy this animator. The registry lookup comes first
    // in the check below, before any member is touched.
    const ObjectId self = Id();
    const unsigned binding = _bindings;
    for (const AnimationEventKey* e : fired) {
        // A handler may hide the object or restart the machine: the rest of the pass is void.
        if (!ObjectRegistry::Find(self) || !IsActiveAndEnabled() || _bindings != binding)
            return;
        Deliver(e->function);
    }
}

// Offers one event to each component on the object that implements the interface, and warns when
// none of them takes it.
void Animator::Deliver(const std::string& function) {
    // Handlers may add or remove components, so walk ids rather than the live list.
    std::vector<ObjectId> receivers;
    for (const auto& c : GetGameObject().Components()) {
        if (dynamic_cast<IAnimationEventHandler*>(c.get()))
            receivers.push_back(c->Id());
    }
    // Both texts are copied before the first handler runs, as the warning below may be built after
    // this animator is gone.
    const std::string objectName = CutForMessage(Name());
    const std::string source = _bound ? _bound->Source() : _boundPath;
    bool handled = false;
    for (ObjectId id : receivers) {
        // Looked up again by id, so a component removed by an earlier handler is skipped.
        if (auto* handler = dynamic_cast<IAnimationEventHandler*>(ObjectRegistry::Find(id))) {
            // The call stands left of the || so that it runs even when an earlier receiver has
            // already handled the event.
            handled = handler->OnAnimationEvent(function) || handled;
        }
    }
    if (!handled && AnimatorSystem::Current().FirstWarning(source + "\nevent\n" + function)) {
        Log::Warning("Animator controller '" + CutForMessage(source) + "': nothing on '" +
                     objectName + "' handles the animation event '" + CutForMessage(function) +
                     "'");
    }
}

// Needs a bound controller. The key leaves out the object's name, so many objects sharing a
// controller log a given problem once, naming the first one that hit it.
void Animator::WarnOnce(const std::string& key, const std::string& line) const {
    if (AnimatorSystem::Current().FirstWarning(_bound->Source() + "\n" + key)) {
        Log::Warning("Animator controller '" + CutForMessage(_bound->Source()) + "' " + line +
                     " (on '" + CutForMessage(Name()) + "')");
    }
}

// Turns a parameter index into its value, with _bound required. A parameter of another type counts
// as missing: GetFloat on an int parameter warns and yields 0, and SetBool cannot reach a trigger.
const AnimatorValue* Animator::Checked(int index, AnimatorParameterType type,
                                       const std::string& label) const {
    if (index >= 0 && _bound->Parameters()[static_cast<size_t>(index)].type == type) {
        return &_values[static_cast<size_t>(index)];
    }
    const std::string kind = ToString(type);
    WarnOnce(kind + " " + label, "has no " + kind + " parameter " + label);
    return nullptr;
}

// Without a controller the result is null and nothing is logged, so a value set before the first
// activation is dropped.
const AnimatorValue* Animator::Value(std::string_view name, AnimatorParameterType type) const {
    if (!_bound)
        return nullptr;
    return Checked(_bound->FindParameter(name), type, "'" + CutForMessage(name) + "'");
}

const AnimatorValue* Animator::Value(int id, AnimatorParameterType type) const {
    if (!_bound)
        return nullptr;
    return Checked(_bound->FindParameter(id), type, "with id " + std::to_string(id));
}

AnimatorValue* Animator::Value(std::string_view name, AnimatorParameterType type) {
    // as_const picks the const overload; without it this would call itself forever. Casting const
    // away is sound because the value belongs to this non-const object.
    return const_cast<AnimatorValue*>(std::as_const(*this).Value(name, type));
}

AnimatorValue* Animator::Value(int id, AnimatorParameterType type) {
    return const_cast<AnimatorValue*>(std::as_const(*this).Value(id, type));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = Value(name, AnimatorParameterType::Bool))
        v->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (auto* v = Value(id, AnimatorParameterType::Bool))
        v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* v = Value(name, AnimatorParameterType::Bool);
    return v && v->b;
}
bool Animator::GetBool(int id) const {
    const auto* v = Value(id, AnimatorParameterType::Bool);
    return v && v->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v = Value(name, AnimatorParameterType::Float))
        v->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (auto* v = Value(id, AnimatorParameterType::Float))
        v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* v = Value(name, AnimatorParameterType::Float);
    return v ? v->f : 0;
}
float Animator::GetFloat(int id) const {
    const auto* v = Value(id, AnimatorParameterType::Float);
    return v ? v->f : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v = Value(name, AnimatorParameterType::Int))
        v->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* v = Value(id, AnimatorParameterType::Int))
        v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* v = Value(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}
int Animator::GetInteger(int id) const {
    const auto* v = Value(id, AnimatorParameterType::Int);
    return v ? v->i : 0;
}
// Triggers keep their state in the same `b` field as bools; the type passed to Value tells them
// apart.
void Animator::SetTrigger(std::string_view name) {
    if (auto* v = Value(name, AnimatorParameterType::Trigger))
        v->b = true;
}
void Animator::SetTrigger(int id) {
    if (auto* v = Value(id, AnimatorParameterType::Trigger))
        v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = Value(name, AnimatorParameterType::Trigger))
        v->b = false;
}
void Animator::ResetTrigger(int id) {
    if (auto* v = Value(id, AnimatorParameterType::Trigger))
        v->b = false;
}

// Also serves as the range check for callers that then index _layers themselves. A non-null result
// implies that _bound is set.
const AnimatorLayerPlayback* Animator::Layer(int layer) const {
    if (!_bound)
        return nullptr;
    if (layer >= 0 && layer < LayerCount())
        return &_layers[static_cast<size_t>(layer)];
    WarnOnce("layer " + std::to_string(layer), "has no layer " + std::to_string(layer));
    return nullptr;
}

// The two outputs are meaningful only when this returns true; a failed search may still have
// written to them.
bool Animator::FindState(std::string_view stateName, int layer, int& layerOut,
                         int& stateOut) const {
    if (!_bound)
        return false;
    const auto& layers = _bound->Layers();
    // Only -1 searches all layers, and the lowest index wins: a state present in layers 0 and 2 is
    // found in 0. Any other negative index is reported as a missing layer.
    if (layer == kAnyLayer) {
        for (size_t i = 0; i < layers.size(); ++i) {
            stateOut = layers[i].FindState(stateName);
            if (stateOut >= 0) {
                layerOut = static_cast<int>(i);
                return true;
            }
        }
        const std::string name(stateName);
        WarnOnce("state " + name, "has no state '" + CutForMessage(name) + "'");
        return false;
    }
    // Layer has already logged the bad index, so no second warning follows.
    if (!Layer(layer))
        return false;
    layerOut = layer;
    stateOut = layers[static_cast<size_t>(layer)].FindState(stateName);
    if (stateOut >= 0)
        return true;
    const std::string name(stateName);
    const std::string where = " in layer " + std::to_string(layer);
    // The layer is part of the key, so a miss here and a miss in the search over all layers are
    // logged separately.
    WarnOnce("state " + name + where, "has no state '" + CutForMessage(name) + "'" + where);
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int l = 0;
    int s = 0;
    if (FindState(stateName, layer, l, s))
        _layers[static_cast<size_t>(l)].Jump(s, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float seconds, int layer) {
    int l = 0;
    int s = 0;
    if (FindState(stateName, layer, l, s))
        _layers[static_cast<size_t>(l)].CrossFade(s, seconds);
}

AnimatorStateInfo Animator::Info(int layer, bool next) const {
    const AnimatorLayerPlayback* playback = Layer(layer);
    if (!playback)
        return {};
    const StatePlayback& p = next ? playback->Next() : playback->Current();
    // Next() has no state outside a cross-fade, which gives the empty info.
    if (p.state < 0)
        return {};
    const AnimatorStateDef& s =
        _bound->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    // Filled by position, so the order must match the fields of AnimatorStateInfo.
    return {s.name, s.hash, static_cast<float>(p.normalizedTime), s.duration, s.speed, s.loop};
}

// Same choice of state as Info, but returns the index instead of copying the name.
Animator::StateTime Animator::TimeOf(int layer, bool next) const {
    const AnimatorLayerPlayback* playback = Layer(layer);
    if (!playback)
        return {};
    const StatePlayback& p = next ? playback->Next() : playback->Current();
    return {p.state, p.state < 0 ? 0 : static_cast<float>(p.normalizedTime)};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    return Info(layer, false);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    return Info(layer, true);
}

bool Animator::IsInTransition(int layer) const {
    const AnimatorLayerPlayback* playback = Layer(layer);
    return playback && playback->InTransition();
}

float Animator::GetTransitionProgress(int layer) const {
    const AnimatorLayerPlayback* playback = Layer(layer);
    return playback ? playback->TransitionProgress() : 0;
}

int Animator::LayerCount() const {
    return static_cast<int>(_layers.size());
}

// An unknown name gives -1 without a warning, so this can be used to probe for a layer.
int Animator::GetLayerIndex(std::string_view name) const {
    if (!_bound)
        return -1;
    const auto& layers = _bound->Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const AnimatorLayerPlayback* playback = Layer(layer);
    return playback ? playback->Weight() : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer is called only to validate the index. A weight of 1.5 is stored as 1.
    if (Layer(layer))
        _layers[static_cast<size_t>(layer)].SetWeight(std::clamp(weight, 0.0f, 1.0f));
}

}  // namespace engine
