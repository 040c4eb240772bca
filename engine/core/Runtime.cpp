/*
 * Drives the frame loop of the single current Runtime: time advances, then fixed steps, Starts,
 * updates and late updates run, with calls to the systems in between. Components are listed per
 * phase by id when they go live, and each walk looks them up again and drops those that are gone
 * or no longer take part. Destroys queue up during the frame and run at its end, before a pending
 * scene load, so the load sees them done.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Runtime* gCurrent = nullptr;
// A long frame runs at most this many fixed steps; the rest of the time is dropped so a stall
// does not snowball.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

bool SystemRegistry::Add(Factory factory) {
    const_cast<std::vector<Factory>&>(Factories()).push_back(std::move(factory));
    return true;
}

const std::vector<SystemRegistry::Factory>& SystemRegistry::Factories() {
    // Built on first use, so a factory registered during static initialisation finds the list
    // ready whatever order the source files initialise in.
    static std::vector<Factory> factories;
    return factories;
}

Runtime::Runtime()
    : _scene(std::make_unique<Scene>("Untitled", -1)),
      _templates(std::make_unique<Scene>("Templates", -1)) {
    assert(!gCurrent && "one Runtime at a time");
    // Set before the factories run, so a system's constructor can already call Current().
    gCurrent = this;
    Time::State() = Time::Values{};
    for (const auto& factory : SystemRegistry::Factories())
        AddSystem(factory());
    _scene->GoLive();
}

Runtime::~Runtime() {
    // Runs while the systems still exist, since it calls them. gCurrent is cleared last, so code
    // run by the teardown can still reach the Runtime.
    Shutdown();
    _systems.clear();
    _foundSystems.clear();
    _templates.reset();
    gCurrent = nullptr;
}

Runtime& Runtime::Current() {
    assert(gCurrent && "no Runtime exists");
    return *gCurrent;
}

bool Runtime::Exists() {
    return gCurrent != nullptr;
}

void Runtime::AddSystem(std::unique_ptr<System> system) {
    // upper_bound places a system after those of equal order: with orders 0, 10, 20, a new 10 goes
    // in just before the 20.
    auto at = std::upper_bound(_systems.begin(), _systems.end(), system->Order(),
                               [](int order, const auto& s) { return order < s->Order(); });
    _systems.insert(at, std::move(system));
    _foundSystems.clear();
}

size_t Runtime::NextSystemTypeSlot() {
    static size_t next = 0;
    return next++;
}

template <class Fn>
void Runtime::ForSystems(Fn fn) {
    // Goes by index and reads the size again each time, because a call that adds a system may
    // reallocate the vector.
    for (size_t i = 0; i < _systems.size(); ++i)
        fn(*_systems[i]);
}

void Runtime::SetSceneSource(std::unique_ptr<SceneSource> source) {
    _source = std::move(source);
}

bool Runtime::LoadSceneNow(int buildIndex, std::string& error) {
    if (!_source || buildIndex < 0 || buildIndex >= _source->Count()) {
        error = "No scene with build index " + std::to_string(buildIndex);
        return false;
    }
    // Built apart from the running scene, so a failed Build leaves the current one untouched.
    auto next = std::make_unique<Scene>(_source->Name(buildIndex), buildIndex);
    if (!_source->Build(buildIndex, *next, error))
        return false;
    SwapScene(std::move(next));
    return true;
}

void Runtime::SwapScene(std::unique_ptr<Scene> next) {
    // Systems hear of the unload while the old scene's objects still exist, and of the new scene
    // before GoLive starts running it.
    ForSystems([&](System& s) { s.SceneUnloading(*_scene); });
    _scene->Unload();
    _scene = std::move(next);
    ForSystems([&](System& s) { s.SceneBuilt(*_scene); });
    _scene->GoLive();
}

void Runtime::Frame(float unscaledDelta) {
    AdvanceTime(unscaledDelta);
    ForSystems([](System& s) { s.BeginFrame(); });
    // Fixed steps come before Starts, so a component started in this frame gets its first
    // FixedUpdate in the next frame at the earliest, though its Update can run in this one.
    FixedSteps();
    RunStarts();
    Walk(_updates, kPhaseUpdate);
    ForSystems([](System& s) { s.AfterUpdate(); });
    Walk(_lateUpdates, kPhaseLateUpdate);
    ForSystems([](System& s) { s.Render(); });
    EndFrame();
}

void Runtime::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i)
        Frame(delta);
}

void Runtime::AdvanceTime(float unscaledDelta) {
    Time::Values& t = Time::State();
    t.unscaledDeltaTime = std::max(0.0f, unscaledDelta);
    t.deltaTime = t.unscaledDeltaTime * Time::EffectiveScale();
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    ++t.frameCount;
}

void Runtime::FixedSteps() {
    Time::Values& t = Time::State();
    _fixedAccumulator += t.deltaTime;
    float frameDelta = t.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02, a 0.05 frame runs two steps and carries 0.01 over. A 0.5 frame
    // stops at eight steps (0.16), and the 0.34 left is dropped below.
    while (_fixedAccumulator >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        // Code in the step reads the step length as deltaTime; the frame's own value is put back
        // afterwards.
        t.deltaTime = t.fixedDeltaTime;
        Walk(_fixedUpdates, kPhaseFixedUpdate);
        ForSystems([&](System& s) { s.FixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    // Only time the cap left unstepped is dropped; a frame that just fits keeps its remainder.
    if (_fixedAccumulator >= t.fixedDeltaTime)
        _fixedAccumulator = 0;
}

void Runtime::ComponentWentLive(Component& c) {
    auto list = [&](std::vector<Listed>& l, unsigned phase) {
        // The listed bit prevents duplicates: a component switched off and on between two walks
        // still has its old entry and must not be called twice.
        if ((c._unusedPhases & phase) || (c._listedPhases & phase))
            return;
        c._listedPhases |= phase;
        l.push_back({c.Id()});
    };
    if (!c._started)
        list(_starts, kPhaseStart);
    list(_fixedUpdates, kPhaseFixedUpdate);
    list(_updates, kPhaseUpdate);
    list(_lateUpdates, kPhaseLateUpdate);
}

void Runtime::RunStarts() {
    // Components that go live during these Starts wait for the next frame.
    std::vector<Listed> due;
    due.swap(_starts);
    for (const Listed& entry : due) {
        auto* c = static_cast<Component*>(ObjectRegistry::Find(entry.id));
        if (!c)
            continue;
        // Cleared even when the component is not live now, so that going live later lists it for
        // Start again.
        c->_listedPhases &= ~kPhaseStart;
        if (!c->_live || c->_started)
            continue;
        // Set before the call because Start may free the component, and so that going live again
        // inside Start does not queue a second one.
        c->_started = true;
        c->Start();
    }
}

void Runtime::Walk(std::vector<Listed>& list, unsigned phase) {
    // Entries added by the callbacks lie beyond this count and wait for the next walk. They may
    // also reallocate the list, hence the index and the copied id.
    const size_t count = list.size();
    bool anyDropped = false;
    for (size_t i = 0; i < count; ++i) {
        ObjectId id = list[i].id;
        auto* c = static_cast<Component*>(ObjectRegistry::Find(id));
        bool keep = c && c->_live && !(c->_unusedPhases & phase);
        if (keep) {
            // A component that went live this frame waits for its Start.
            if (!c->_started)
                continue;
            switch (phase) {
                case kPhaseFixedUpdate:
                    c->FixedUpdate();
                    break;
                case kPhaseUpdate:
                    c->Update();
                    break;
                case kPhaseLateUpdate:
                    c->LateUpdate();
                    break;
            }
            // The callback may have freed the component, so the old pointer cannot be used. A
            // phase marked unused during the call drops the entry here.
            c = static_cast<Component*>(ObjectRegistry::Find(id));
            keep = c && !(c->_unusedPhases & phase);
        }
        if (!keep) {
            if (c)
                c->_listedPhases &= ~phase;
            // Blanked rather than erased, so the indexes stay valid until the loop is over.
            list[i].id = {};
            anyDropped = true;
        }
    }
    if (anyDropped) {
        std::erase_if(list, [](const Listed& l) { return !l.id; });
    }
}

void Runtime::Destroy(Object& object, float delaySeconds) {
    if (delaySeconds > 0) {
        _delayedDestroys.push_back(
            {object.Id(), Time::Seconds() + delaySeconds, _destroyRequests++});
        // The heap keeps the earliest due time at the front, so ProcessDestroys can stop at the
        // first entry that is not yet due.
        std::push_heap(_delayedDestroys.begin(), _delayedDestroys.end(), LaterDue{});
    } else {
        _pendingDestroys.push_back(object.Id());
    }
}

void Runtime::EndFrame() {
    ProcessDestroys();
    ProcessSceneLoad();
    ForSystems([](System& s) { s.EndFrame(); });
}

void Runtime::ProcessDestroys() {
    double now = Time::Seconds();
    // Those falling due go in the order they were asked for, as if the list had been scanned.
    _dueDestroys.clear();
    while (!_delayedDestroys.empty() && _delayedDestroys.front().due <= now) {
        std::pop_heap(_delayedDestroys.begin(), _delayedDestroys.end(), LaterDue{});
        _dueDestroys.push_back(_delayedDestroys.back());
        _delayedDestroys.pop_back();
    }
    // If A was requested first and falls due at 5.0, and B second at 4.9, a frame at 5.1 pops B
    // before A; sorting by sequence puts A first again.
    std::sort(
        _dueDestroys.begin(), _dueDestroys.end(),
        [](const DelayedDestroy& a, const DelayedDestroy& b) { return a.sequence < b.sequence; });
    for (const DelayedDestroy& d : _dueDestroys)
        _pendingDestroys.push_back(d.id);
    // OnDestroy handlers may destroy more; keep going until nothing is left.
    while (!_pendingDestroys.empty()) {
        std::vector<ObjectId> batch;
        // Swapped out so that handlers can queue more without disturbing the loop over this batch.
        batch.swap(_pendingDestroys);
        for (ObjectId id : batch) {
            // An object that was queued twice, or already freed along with its parent, reads null
            // here and is skipped.
            if (Object* object = ObjectRegistry::Find(id))
                DestroyNow(*object);
        }
    }
}

void Runtime::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        ObjectId id = go->Id();
        go->RunDestroy();
        // OnDestroy handlers may have freed the object already, so it is looked up again by id
        // before being detached.
        go = static_cast<GameObject*>(ObjectRegistry::Find(id));
        if (!go)
            return;
        if (GameObject* parent = go->Parent()) {
            // The returned ownership is discarded, which frees the object and its children.
            parent->DetachChild(*go);
        } else if (Scene* scene = go->GetScene()) {
            scene->DetachRoot(*go);
        }
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        c->GetGameObject().RemoveComponent(*c);
    }
}

void Runtime::ProcessSceneLoad() {
    if (!_pendingLoad)
        return;
    int index = *_pendingLoad;
    // Cleared before loading, so a load requested while the new scene goes live is kept for the
    // next frame's end, and a failed load is not retried.
    _pendingLoad.reset();
    std::string error;
    if (!LoadSceneNow(index, error)) {
        _lastLoadError = error;
        Log::Error(error);
    }
    // Queued destroys stay: ids of freed objects read null, and the new scene's Awake and
    // OnEnable may already have queued some of their own.
}

void Runtime::Shutdown() {
    if (_shutDown)
        return;
    // Set first, so a nested call made during the unload returns at once.
    _shutDown = true;
    ForSystems([&](System& s) { s.SceneUnloading(*_scene); });
    _scene->Unload();
    ForSystems([](System& s) { s.EndFrame(); });
}

}  // namespace engine
