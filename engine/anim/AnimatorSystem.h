#pragma once
// AnimatorSystem: steps every active Animator once per frame, after Update and before routines,
// and keeps the runtime's controller files: each path is read and parsed once per runtime and
// shared by every Animator that names it.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animator;

class AnimatorSystem final : public System {
public:
    static constexpr int kOrder = 50;
    int Order() const override { return kOrder; }

    // The system of the current runtime.
    static AnimatorSystem& Current();

    // The controller at a content path: "Animators/Enemy" is <content root>/Animators/Enemy.json.
    // Null when the path leaves the content folder (symbolic links included), the file cannot be
    // read or is not a valid controller; the error is logged once per path and runtime.
    std::shared_ptr<const AnimatorController> Load(const std::string& path);

    // True the first time `key` is seen in this runtime, so a repeated fault warns once.
    bool FirstWarning(const std::string& key);

    // Adds an animator that became active; the list drops it once it is not.
    void Add(Animator& animator);

    void AfterUpdate() override;

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
    std::unordered_set<std::string> _warned;
    std::vector<ObjectId> _animators;
};

}  // namespace engine
