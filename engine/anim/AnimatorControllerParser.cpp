// Reads controller files. Every check names the file and the place in it, so a broken controller
// is found from the one message the loader prints.
#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Quote.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// In a transition's "from" this word stands for whichever state is current. State refuses it as a
// state name, so it has one meaning there, and as a "to" it fails the state lookup.
constexpr std::string_view kAnyState = "Any";

// Builds the path shown in messages: "layers[0]" and "weight" give "layers[0].weight". The root
// has an empty path, and there the bare key is returned so the path does not begin with a dot.
std::string Member(const std::string& where, const char* key) {
    return where.empty() ? key : where + "." + key;
}

std::string Element(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

}  // namespace

// Walks the parsed JSON from the root down and fills one controller. A reader returns false once
// Fail has written the message, and its callers pass that straight up, so the first fault ends the
// parse. Names are turned into indexes while reading, which fixes the order: parameters before
// layers, and within a layer the states before the default state and the transitions. An instance
// serves one Run, because the controller it fills is made in the constructor.
class AnimatorControllerParser {
public:
    AnimatorControllerParser(const std::string& source, std::string& error)
        : _error(error), _controller(std::make_shared<AnimatorController>()) {
        // Set before anything is read, because Fail puts the source at the head of its messages.
        _controller->_source = source;
    }

    std::shared_ptr<const AnimatorController> Run(std::string_view text) {
        Json root;
        try {
            root = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error& e) {
            // The library's message carries the line and column.
            Fail("", std::string("not valid JSON (") + CutForMessage(e.what()) + ")");
            return nullptr;
        }
        // The chain stops at the first false. Parameters has to run before Layers, since Condition
        // looks up parameters by name and takes their types from the controller.
        if (!Object(root, "") || !Keys(root, "", {"parameters", "layers"}) || !Parameters(root) ||
            !Layers(root)) {
            return nullptr;
        }
        // Handed out as pointer to const, and only after the whole file has passed. On a failure
        // the half-filled controller goes away with the parser.
        return _controller;
    }

private:
    // Refers to the caller's string, which must outlive the parser. It is written by Fail alone,
    // so a successful parse leaves the old content in place.
    std::string& _error;
    std::shared_ptr<AnimatorController> _controller;

    // The constant false lets a check be written as "condition || Fail(...)" and returned
    // directly. An empty `where` means the root, and its part of the message is left out.
    bool Fail(const std::string& where, const std::string& what) {
        _error =
            CutForMessage(_controller->_source) + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    bool Object(const Json& j, const std::string& where) {
        return j.is_object() || Fail(where, "expected an object");
    }

    // Rejects members outside `known`. Without this a misspelt optional key, such as "wieght",
    // would pass unnoticed and the default would be used instead.
    bool Keys(const Json& j, const std::string& where,
              std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : j.items()) {
            bool found = false;
            for (std::string_view k : known)
                found = found || key == k;
            if (!found)
                return Fail(where, "unknown key '" + CutForMessage(key) + "'");
        }
        return true;
    }

    // Optional members keep `out` as it is when absent.
    bool String(const Json& j, const std::string& where, const char* key, std::string& out,
                bool required) {
        auto it = j.find(key);
        if (it == j.end())
            return !required || Fail(Member(where, key), "missing");
        if (!it->is_string())
            return Fail(Member(where, key), "expected a string");
        out = it->get<std::string>();
        // An empty string is refused even for an optional member. Callers rely on this: after a
        // successful read, an empty `defaultState` or `op` means the member was absent.
        if (out.empty())
            return Fail(Member(where, key), "must not be empty");
        return true;
    }

    bool Number(const Json& j, const std::string& where, const char* key, float& out,
                bool required) {
        auto it = j.find(key);
        if (it == j.end())
            return !required || Fail(Member(where, key), "missing");
        // Whole numbers pass as well, so 1 and 1.0 are both accepted for a float.
        if (!it->is_number())
            return Fail(Member(where, key), "expected a number");
        out = it->get<float>();
        return true;
    }

    // Optional for the reader: an absent member leaves `out` alone and counts as success. A caller
    // that needs the member must check for it first, as Condition does with "value".
    bool Integer(const Json& j, const std::string& where, const char* key, int& out) {
        auto it = j.find(key);
        if (it == j.end())
            return true;
        // The test is on how the number was written: 2 is accepted, while 2.0 is stored by the
        // library as a floating-point value and refused.
        if (!it->is_number_integer())
            return Fail(Member(where, key), "expected an integer");
        out = it->get<int>();
        return true;
    }

    bool Bool(const Json& j, const std::string& where, const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end())
            return true;
        if (!it->is_boolean())
            return Fail(Member(where, key), "expected true or false");
        out = it->get<bool>();
        return true;
    }

    // Gives the array by pointer, without copying it. The pointer leads into the JSON tree held by
    // Run, so it is good only while that tree lives.
    bool Array(const Json& j, const std::string& where, const char* key, const Json*& out,
               bool required) {
        static const Json kEmpty = Json::array();
        auto it = j.find(key);
        // An absent optional array reads as an empty one, so callers can loop over the result
        // without a null test. The shared empty array is static because the pointer outlives this
        // call.
        out = &kEmpty;
        if (it == j.end())
            return !required || Fail(Member(where, key), "missing");
        if (!it->is_array())
            return Fail(Member(where, key), "expected an array");
        out = &*it;
        return true;
    }

    bool Parameters(const Json& root) {
        const Json* list = nullptr;
        if (!Array(root, "", "parameters", list, false))
            return false;
        for (size_t i = 0; i < list->size(); ++i) {
            if (!Parameter((*list)[i], Element("parameters", i)))
                return false;
        }
        return true;
    }

    bool Parameter(const Json& j, const std::string& where) {
        AnimatorParameter p;
        std::string type;
        if (!Object(j, where) || !Keys(j, where, {"name", "type", "default"}) ||
            !String(j, where, "name", p.name, true) || !String(j, where, "type", type, true)) {
            return false;
        }
        // Stays true for a trigger, which has no default to read. The other types read "default"
        // into the field that matches their type, and an absent one keeps the field's initial
        // value.
        bool read = true;
        if (type == "bool") {
            p.type = AnimatorParameterType::Bool;
            read = Bool(j, where, "default", p.defaultBool);
        } else if (type == "float") {
            p.type = AnimatorParameterType::Float;
            read = Number(j, where, "default", p.defaultFloat, false);
        } else if (type == "int") {
            p.type = AnimatorParameterType::Int;
            read = Integer(j, where, "default", p.defaultInt);
        } else if (type == "trigger") {
            p.type = AnimatorParameterType::Trigger;
            if (j.contains("default"))
                return Fail(Member(where, "default"), "a trigger has none");
        } else {
            return Fail(Member(where, "type"),
                        "'" + CutForMessage(type) + "' is not bool, float, int or trigger");
        }
        if (!read)
            return false;
        p.hash = AnimatorController::Hash(p.name);
        // The index this parameter will have after the push_back below. The map entry and the
        // vector element must be added together, or the ids would lead to the wrong parameters.
        int index = static_cast<int>(_controller->_parameters.size());
        // emplace leaves an existing entry untouched, so on a clash the map still leads to the
        // earlier parameter. Comparing the names then tells a repeated name from two different
        // names with equal hashes. Both are refused because one hash can lead to one parameter
        // only.
        if (!_controller->_parameterByHash.emplace(p.hash, index).second) {
            const auto& other =
                _controller
                    ->_parameters[static_cast<size_t>(_controller->_parameterByHash.at(p.hash))];
            return Fail(Member(where, "name"),
                        other.name == p.name
                            ? "'" + CutForMessage(p.name) + "' is declared twice"
                            : "'" + CutForMessage(p.name) + "' has the same id as '" +
                                  CutForMessage(other.name) + "'; rename one");
        }
        _controller->_parameters.push_back(std::move(p));
        return true;
    }

    bool Layers(const Json& root) {
        const Json* list = nullptr;
        if (!Array(root, "", "layers", list, true))
            return false;
        // A present but empty list passes Array, so it needs its own check.
        if (list->empty())
            return Fail("layers", "needs at least one layer");
        for (size_t i = 0; i < list->size(); ++i) {
            if (!Layer((*list)[i], Element("layers", i)))
                return false;
        }
        return true;
    }

    // Reads into a local layer and adds it to the controller once all of it has passed. State and
    // Transition get the layer by reference, as they both search the states read so far and append
    // to it.
    bool Layer(const Json& j, const std::string& where) {
        AnimatorLayerDef layer;
        std::string defaultState;
        const Json* states = nullptr;
        const Json* transitions = nullptr;
        if (!Object(j, where) ||
            !Keys(j, where, {"name", "weight", "defaultState", "states", "transitions"}) ||
            !String(j, where, "name", layer.name, true) ||
            !Number(j, where, "weight", layer.defaultWeight, false) ||
            !String(j, where, "defaultState", defaultState, false) ||
            !Array(j, where, "states", states, true) ||
            !Array(j, where, "transitions", transitions, false)) {
            return false;
        }
        if (layer.defaultWeight < 0 || layer.defaultWeight > 1) {
            return Fail(Member(where, "weight"), "must be within 0..1");
        }
        if (states->empty())
            return Fail(Member(where, "states"), "needs at least one state");
        for (size_t i = 0; i < states->size(); ++i) {
            if (!State((*states)[i], Element(Member(where, "states"), i), layer))
                return false;
        }
        // Resolved after the states are read, since FindState searches `layer.states`. With no
        // "defaultState" the layer keeps its initial index.
        if (!defaultState.empty()) {
            layer.defaultState = layer.FindState(defaultState);
            if (layer.defaultState < 0) {
                return Fail(Member(where, "defaultState"),
                            "no state '" + CutForMessage(defaultState) + "'");
            }
        }
        for (size_t i = 0; i < transitions->size(); ++i) {
            const std::string at = Element(Member(where, "transitions"), i);
            if (!Transition((*transitions)[i], at, layer))
                return false;
        }
        _controller->_layers.push_back(std::move(layer));
        return true;
    }

    // Appends one state to `layer`. Its place in the list is the index that transitions and
    // playback use for it, so the states must not be reordered after this.
    bool State(const Json& j, const std::string& where, AnimatorLayerDef& layer) {
        AnimatorStateDef s;
        const Json* events = nullptr;
        if (!Object(j, where) || !Keys(j, where, {"name", "duration", "loop", "speed", "events"}) ||
            !String(j, where, "name", s.name, true) ||
            !Number(j, where, "duration", s.duration, true) || !Bool(j, where, "loop", s.loop) ||
            !Number(j, where, "speed", s.speed, false) ||
            !Array(j, where, "events", events, false)) {
            return false;
        }
        if (s.name == kAnyState)
            return Fail(Member(where, "name"), "'Any' is reserved");
        // `s` is not in the layer yet, so a hit is an earlier state of the same name. Transitions
        // name their states, and a second one could not be told apart. The search covers this
        // layer, so two layers may share a state name.
        if (layer.FindState(s.name) >= 0) {
            return Fail(Member(where, "name"), "'" + CutForMessage(s.name) + "' is declared twice");
        }
        // Playback divides by the duration to get normalised time, so zero has to be refused here.
        if (!(s.duration > 0))
            return Fail(Member(where, "duration"), "must be above 0");
        // Zero is allowed and holds the state at its current time. A negative speed would run time
        // backwards, while playback looks for marks between the previous time and a later one.
        if (!(s.speed >= 0))
            return Fail(Member(where, "speed"), "must not be negative");
        for (size_t i = 0; i < events->size(); ++i) {
            if (!Event((*events)[i], Element(Member(where, "events"), i), s))
                return false;
        }
        // Playback walks events in time order.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        s.hash = AnimatorController::Hash(s.name);
        layer.states.push_back(std::move(s));
        return true;
    }

    bool Event(const Json& j, const std::string& where, AnimatorStateDef& state) {
        AnimationEventKey e;
        if (!Object(j, where) || !Keys(j, where, {"time", "function"}) ||
            !Number(j, where, "time", e.time, true) ||
            !String(j, where, "function", e.function, true)) {
            return false;
        }
        // The time is a fraction of one pass, not seconds. In a looping state playback adds the
        // pass number, so an event at 0.25 is due at 0.25, 1.25, 2.25 and so on.
        if (e.time < 0 || e.time > 1)
            return Fail(Member(where, "time"), "must be within 0..1");
        state.events.push_back(std::move(e));
        return true;
    }

    // Turns one transition's state names into indexes within `layer`, whose states must already be
    // complete. That lets a transition lead to a state listed later in the file.
    bool Transition(const Json& j, const std::string& where, AnimatorLayerDef& layer) {
        AnimatorTransitionDef t;
        std::string from;
        std::string to;
        const Json* conditions = nullptr;
        if (!Object(j, where) ||
            !Keys(j, where, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration"}) ||
            !String(j, where, "from", from, true) || !String(j, where, "to", to, true) ||
            !Array(j, where, "conditions", conditions, false) ||
            !Bool(j, where, "hasExitTime", t.hasExitTime) ||
            !Number(j, where, "exitTime", t.exitTime, false) ||
            !Number(j, where, "duration", t.duration, false)) {
            return false;
        }
        t.from = from == kAnyState ? AnimatorTransitionDef::kAnyState : layer.FindState(from);
        // The any-state marker is let through by name, so this test does not depend on the
        // marker's value. For other names a negative index means the state was not found.
        if (from != kAnyState && t.from < 0) {
            return Fail(Member(where, "from"),
                        "no state '" + CutForMessage(from) + "' in this layer");
        }
        t.to = layer.FindState(to);
        if (t.to < 0)
            return Fail(Member(where, "to"), "no state '" + CutForMessage(to) + "' in this layer");
        // There is no upper limit: from 1 on, playback counts total passes, so 1.5 opens the exit
        // after one and a half passes.
        if (t.exitTime < 0)
            return Fail(Member(where, "exitTime"), "must not be negative");
        // The duration is the cross-fade's length in seconds. Zero is valid and makes playback
        // jump to the target at once.
        if (t.duration < 0)
            return Fail(Member(where, "duration"), "must not be negative");
        for (size_t i = 0; i < conditions->size(); ++i) {
            const std::string at = Element(Member(where, "conditions"), i);
            if (!Condition((*conditions)[i], at, t))
                return false;
        }
        // Such a transition would hold on every frame.
        if (t.conditions.empty() && !t.hasExitTime) {
            return Fail(where, "needs conditions or hasExitTime");
        }
        // File order is kept and matters: playback takes the first transition that holds, looking
        // at the any-state ones before those of the current state.
        layer.transitions.push_back(std::move(t));
        return true;
    }

    bool Condition(const Json& j, const std::string& where, AnimatorTransitionDef& t) {
        AnimatorCondition c;
        std::string name;
        std::string op;
        if (!Object(j, where) || !Keys(j, where, {"parameter", "op", "value"}) ||
            !String(j, where, "parameter", name, true) || !String(j, where, "op", op, false)) {
            return false;
        }
        c.parameter = _controller->FindParameter(name);
        if (c.parameter < 0)
            return Fail(Member(where, "parameter"), "no parameter '" + CutForMessage(name) + "'");
        // The type is copied into the condition, so playback can pick the comparison without
        // looking up the parameter.
        c.type = _controller->_parameters[static_cast<size_t>(c.parameter)].type;
        // A trigger condition holds while the trigger is set, so there is nothing to compare with.
        // An "op" or "value" is refused rather than ignored.
        if (c.type == AnimatorParameterType::Trigger) {
            if (!op.empty() || j.contains("value")) {
                return Fail(where, "a trigger condition takes no op or value");
            }
            c.op = AnimatorConditionOp::IsSet;
            t.conditions.push_back(c);
            return true;
        }
        // Checked here because Bool and Integer accept an absent member, which would leave the
        // condition comparing with an initial value nobody wrote.
        if (!j.contains("value"))
            return Fail(Member(where, "value"), "missing");
        if (!ConditionOp(where, op, c))
            return false;
        // The parameter's type decides which value field is filled and which JSON type is
        // accepted. An int parameter therefore refuses 1.5, and a bool refuses 1.
        bool read = c.type == AnimatorParameterType::Bool ? Bool(j, where, "value", c.boolValue)
                    : c.type == AnimatorParameterType::Int
                        ? Integer(j, where, "value", c.intValue)
                        : Number(j, where, "value", c.floatValue, true);
        if (!read)
            return false;
        t.conditions.push_back(c);
        return true;
    }

    // Finds `op` among the forms the parameter's type allows and collects the allowed ones for the
    // message. An absent op arrives as an empty string, matches none and fails too, so "op" is
    // required for everything but triggers.
    bool ConditionOp(const std::string& where, const std::string& op, AnimatorCondition& c) {
        struct Form {
            std::string_view text;
            AnimatorConditionOp op;
        };
        static constexpr Form kForms[] = {{"==", AnimatorConditionOp::Equals},
                                          {"!=", AnimatorConditionOp::NotEquals},
                                          {">", AnimatorConditionOp::Greater},
                                          {"<", AnimatorConditionOp::Less}};
        // Floats have no equality test: a blend value rarely lands exactly on a number.
        const size_t first = c.type == AnimatorParameterType::Float ? 2 : 0;
        // `first` and `count` cut a run out of kForms, so the order of that table matters. Bool
        // gets entry 0 (==), float gets 2 and 3 (> and <), and int gets all four.
        const size_t count = c.type == AnimatorParameterType::Bool    ? 1
                             : c.type == AnimatorParameterType::Float ? 2
                                                                      : 4;
        std::string allowed;
        for (size_t i = first; i < first + count; ++i) {
            if (op == kForms[i].text) {
                c.op = kForms[i].op;
                return true;
            }
            allowed += (allowed.empty() ? "" : " ") + std::string(kForms[i].text);
        }
        return Fail(Member(where, "op"),
                    "a " + std::string(ToString(c.type)) + " condition takes " + allowed);
    }
};

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& source,
                                                                    std::string& error) {
    // The parser is a temporary that lasts until the end of this statement, which covers its
    // reference to `error`.
    return AnimatorControllerParser(source, error).Run(text);
}

}  // namespace engine
