/*
 * Lookups by name or hash over a parsed controller, with -1 for a miss. States are scanned in
 * order, while parameters go through the hash map.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

const char* ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

int AnimatorLayerDef::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    // Finds the candidate by hash, then compares names: if two names share a hash, the one not
    // stored in the map gets -1 instead of the other's parameter.
    int index = FindParameter(Hash(name));
    return index >= 0 && _parameters[static_cast<size_t>(index)].name == name ? index : -1;
}

int AnimatorController::FindParameter(int hash) const {
    auto it = _parameterByHash.find(hash);
    return it == _parameterByHash.end() ? -1 : it->second;
}

}  // namespace engine
