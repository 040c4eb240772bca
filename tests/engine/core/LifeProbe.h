#pragma once
// A behaviour that writes every life-cycle call as "<object>:<call>" into one shared list, so tests
// can compare whole sequences. `onUpdate` lets a test act from inside the Update walk.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class LifeProbe : public engine::Behaviour {
    ENGINE_COMPONENT(LifeProbe)
public:
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }

    std::function<void(LifeProbe&)> onUpdate;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        Record("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* call) { Calls().push_back(Name() + ":" + call); }
};

using Calls = std::vector<std::string>;

// Takes the calls recorded so far and starts a new list.
inline Calls TakeCalls() {
    Calls taken;
    taken.swap(LifeProbe::Calls());
    return taken;
}
