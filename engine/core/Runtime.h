#pragma once
// Runtime: the frame loop and everything one run of the game owns (the active scene, update
// lists, pending destroys and scene loads, engine systems). Windowed and headless runs call the
// same Frame(); tests make a Runtime per test.
//
//   engine::Runtime runtime;                 // becomes Runtime::Current()
//   runtime.SetSceneSource(std::move(src));  // where scenes come from
//   runtime.LoadSceneNow(0, error);
//   runtime.Frame(1.0f / 60);
//
// Frame order: input, fixed steps (FixedUpdate, systems' physics), Start, Update, systems'
// after-update work (navigation, routines, tweens), LateUpdate, render, then the end of frame:
// pending destroys, a pending scene load, systems' end-of-frame work (saved progress).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;

// An engine subsystem hooked into the frame. Lower Order() runs first in each hook.
class System {
public:
    virtual ~System() = default;
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*step*/) {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // After a scene's objects exist and before they go live; and before a scene unloads.
    virtual void SceneBuilt(Scene&) {}
    virtual void SceneUnloading(Scene&) {}
};

// Engine modules register their systems at start-up; every Runtime creates one of each.
class SystemRegistry {
public:
    using Factory = std::function<std::unique_ptr<System>()>;
    static bool Add(Factory factory);
    static const std::vector<Factory>& Factories();
};

// Where scenes come from: the content files in the game, code in tests.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int Count() const = 0;
    virtual std::string Name(int buildIndex) const = 0;
    // Fills `scene` with its objects. On a content error returns false with one message.
    virtual bool Build(int buildIndex, Scene& scene, std::string& error) = 0;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    void SetSceneSource(std::unique_ptr<SceneSource> source);
    SceneSource* Source() const { return _source.get(); }
    // Replaces the active scene at once (start-up, tests). False with `error` when it fails; the
    // old scene then stays.
    bool LoadSceneNow(int buildIndex, std::string& error);

    // One whole frame; `unscaledDelta` is the real time since the last frame, in seconds.
    void Frame(float unscaledDelta);
    // Runs `frames` frames of `delta` seconds each.
    void Step(int frames, float delta = 1.0f / 60);
    // Ends the run: destroys the scene, then systems' end-of-frame work one last time.
    void Shutdown();

    Scene& ActiveScene() { return *_scene; }
    // Where templates live: never live, outside every scene.
    Scene& TemplateScene() { return *_templates; }

    void RequestSceneLoad(int buildIndex) { _pendingLoad = buildIndex; }
    void Destroy(Object& object, float delaySeconds);

    // Asked for on every agent, body and query call, so each type's answer is kept until the
    // systems change.
    template <class T>
    T* FindSystem() const {
        const size_t slot = SystemTypeSlot<T>();
        if (slot >= _foundSystems.size())
            _foundSystems.resize(slot + 1);
        FoundSystem& found = _foundSystems[slot];
        if (!found.searched) {
            found = {true, nullptr};
            for (const auto& s : _systems) {
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    found.system = t;
                    break;
                }
            }
        }
        return static_cast<T*>(found.system);
    }
    void AddSystem(std::unique_ptr<System> system);

    // Called by components when they start or stop being enabled on an active object.
    void ComponentWentLive(Component& component);

    // The last scene load error (a failed end-of-frame load is logged and leaves the scene).
    const std::string& LastLoadError() const { return _lastLoadError; }

private:
    friend struct RuntimeTestAccess;  // tests read the phase lists

    struct Listed {
        ObjectId id;
    };
    struct DelayedDestroy {
        ObjectId id;
        double due;
        uint64_t sequence;  // request order, kept among those falling due together
    };
    // Earliest due first, on top of a heap.
    struct LaterDue {
        bool operator()(const DelayedDestroy& a, const DelayedDestroy& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    struct FoundSystem {
        bool searched = false;
        // The T* itself: T may be an interface a system implements beside System
        // (RoutineRunner, UiDrawSource), so only this pointer is T's part of it.
        void* system = nullptr;
    };

    template <class T>
    static size_t SystemTypeSlot() {
        static const size_t slot = NextSystemTypeSlot();
        return slot;
    }
    static size_t NextSystemTypeSlot();

    std::unique_ptr<SceneSource> _source;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<Scene> _templates;
    std::vector<std::unique_ptr<System>> _systems;
    std::vector<Listed> _starts, _fixedUpdates, _updates, _lateUpdates;
    std::vector<ObjectId> _pendingDestroys;
    std::vector<DelayedDestroy> _delayedDestroys;  // a heap ordered by LaterDue
    std::vector<DelayedDestroy> _dueDestroys;
    uint64_t _destroyRequests = 0;
    mutable std::vector<FoundSystem> _foundSystems;
    std::optional<int> _pendingLoad;
    double _fixedAccumulator = 0;
    std::string _lastLoadError;
    bool _shutDown = false;

    void AdvanceTime(float unscaledDelta);
    void FixedSteps();
    void RunStarts();
    void Walk(std::vector<Listed>& list, unsigned phase);
    void EndFrame();
    void ProcessDestroys();
    void DestroyNow(Object& object);
    void ProcessSceneLoad();
    void SwapScene(std::unique_ptr<Scene> next);
    template <class Fn>
    void ForSystems(Fn fn);
};

}  // namespace engine
