#pragma once
// Runs the routines of every behaviour once per frame, after Update and navigation.
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

class RoutineScheduler final : public System, public RoutineRunner {
public:
    static constexpr int kOrder = 100;
    int Order() const override { return kOrder; }

    static RoutineScheduler& Current();

    RoutineHandle Start(Component& owner, Routine&& routine) override;
    void Stop(RoutineHandle handle) override;
    void StopAll(const Component& owner) override;
    bool IsRunning(RoutineHandle handle) const override;

    void AfterUpdate() override;
    void SceneUnloading(Scene&) override;

private:
    struct Entry {
        uint64_t id;
        ObjectId owner;
        unsigned stamp;  // owner's deactivation count at start
        Routine::Handle root;
        bool stopped = false;
    };
    std::vector<Entry> _entries;
    uint64_t _nextId = 0;
    uint64_t _running = 0;

    // Resumes the routine chain while its waits are over. True once it has ended.
    bool Drive(Entry& entry);
    bool OwnerGone(const Entry& entry) const;
    void Sweep();
};

}  // namespace engine
