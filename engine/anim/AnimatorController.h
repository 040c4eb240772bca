#pragma once
// AnimatorController: the parsed, immutable contents of one controller file (layers, states,
// transitions, parameters). One instance per file per runtime, shared by every Animator that
// names the file; see content/FORMAT-animator.md for the file format.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

const char* ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0;
};

enum class AnimatorConditionOp { IsSet, Equals, NotEquals, Greater, Less };

// One test on a parameter. A trigger's test is IsSet; a bool compares with `boolValue`, an int
// with `intValue`, a float with `floatValue` (strictly greater or less).
struct AnimatorCondition {
    int parameter = 0;  // index into AnimatorController::Parameters()
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    AnimatorConditionOp op = AnimatorConditionOp::IsSet;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
};

struct AnimationEventKey {
    float time = 0;  // normalised: 0 is the start of a pass through the state, 1 its end
    std::string function;
};

struct AnimatorStateDef {
    std::string name;
    int hash = 0;
    float duration = 1;  // seconds of one pass at speed 1, > 0
    bool loop = false;
    float speed = 1;  // >= 0
    std::vector<AnimationEventKey> events;
};

struct AnimatorTransitionDef {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds of cross-fade; 0 switches at once
};

struct AnimatorLayerDef {
    std::string name;
    float defaultWeight = 1;  // 0..1
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;  // in file order: the first that holds wins

    // Index of the state of that name, or -1.
    int FindState(std::string_view name) const;
};

class AnimatorController {
public:
    // Parses a controller file's text. `source` names the file in error messages. Null with one
    // message in `error` (file, place in the file, what is wrong) when the text is not a valid
    // controller.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text,
                                                           const std::string& source,
                                                           std::string& error);

    // 32-bit FNV-1a of the name, the id used by Animator's id overloads.
    static constexpr int Hash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    const std::string& Source() const { return _source; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayerDef>& Layers() const { return _layers; }

    // Index of the parameter, or -1. The name form also checks the name, so an id that collides
    // with another name's hash cannot match by accident.
    int FindParameter(std::string_view name) const;
    int FindParameter(int hash) const;

private:
    friend class AnimatorControllerParser;

    std::string _source;
    std::vector<AnimatorParameter> _parameters;
    std::unordered_map<int, int> _parameterByHash;
    std::vector<AnimatorLayerDef> _layers;
};

}  // namespace engine
