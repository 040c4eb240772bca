/*
 * Keeps started routines in a list and resumes those whose waits are over. Start runs a routine up
 * to its first unfinished wait, and AfterUpdate drives it again in later frames. Stopping only
 * flags an entry; Sweep frees the frames and removes the entries, but holds off while _running
 * names a routine in progress. Code that calls into a routine therefore looks entries up by index
 * or id, since the list may grow meanwhile.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

const bool kRegistered = SystemRegistry::Add(
    [] { return std::unique_ptr<System>(std::make_unique<RoutineScheduler>()); });

bool WaitOver(const Routine::promise_type& p) {
    if (p.wait == Routine::WaitKind::None)
        return true;
    // Even WaitSeconds{0} lasts until a later frame. Without this, a loop around NextFrame would
    // keep Drive spinning within one frame.
    if (Time::FrameCount() <= p.frame)
        return false;
    switch (p.wait) {
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::Scaled:
            return Time::Seconds() >= p.until;
        case Routine::WaitKind::Real:
            return Time::UnscaledSeconds() >= p.until;
        case Routine::WaitKind::Until:
            return p.condition();
        case Routine::WaitKind::While:
            return !p.condition();
        // A Child wait has no test of its own: Drive ends it by resetting the parent's wait to
        // None.
        default:
            return false;
    }
}

void DestroyChain(Routine::Handle h) {
    while (h) {
        // Read the child first, because the promise holding it dies with the frame.
        Routine::Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

}  // namespace

RoutineScheduler& RoutineScheduler::Current() {
    (void)kRegistered;
    return *Runtime::Current().FindSystem<RoutineScheduler>();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine&& routine) {
    Routine::Handle root = routine.Release();
    if (!root)
        return {};
    // Listed before it runs, so the routine's own code can already be found by Stop and IsRunning.
    // Ids start at 1, leaving 0 in _running to mean that none is executing.
    _entries.push_back({++_nextId, owner.Id(), owner.Deactivations(), root});
    uint64_t id = _nextId;
    size_t index = _entries.size() - 1;
    if (Drive(_entries[index])) {
        // Drive may have started more routines; find ours again.
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&](const Entry& e) { return e.id == id; });
        it->stopped = true;
        Sweep();
        return {};
    }
    return {id};
}

// Only the innermost routine of the chain can run. If A awaits B and B ends, B is destroyed, A's
// wait is cleared and the next pass resumes A in the same frame. Id and root are copied first
// because the entry may move when the list grows.
bool RoutineScheduler::Drive(Entry& entry) {
    uint64_t id = entry.id;
    Routine::Handle root = entry.root;
    for (;;) {
        std::vector<Routine::Handle> chain{root};
        while (chain.back().promise().wait == Routine::WaitKind::Child &&
               chain.back().promise().child) {
            chain.push_back(chain.back().promise().child);
        }
        Routine::Handle h = chain.back();
        if (h.done() || h.promise().failed) {
            // A failed child ends the whole chain; its parent is not resumed. The caller flags the
            // entry, and Sweep destroys the frames.
            if (h.promise().failed || chain.size() == 1)
                return true;
            Routine::promise_type& parent = chain[chain.size() - 2].promise();
            h.destroy();
            parent.child = {};
            parent.wait = Routine::WaitKind::None;
            continue;
        }
        auto stopped = [&] {
            auto it = std::find_if(_entries.begin(), _entries.end(),
                                   [&](const Entry& e) { return e.id == id; });
            return it == _entries.end() || it->stopped;
        };
        // A wait condition is routine code too and may stop routines: nothing is swept while it
        // runs, since a sweep would shift the list under the frame's walk.
        uint64_t previous = std::exchange(_running, id);
        bool over = WaitOver(h.promise());
        _running = previous;
        if (!over || stopped())
            return false;
        h.promise().wait = Routine::WaitKind::None;
        previous = std::exchange(_running, id);
        h.resume();
        _running = previous;
        // The routine may have stopped itself; the entry is swept later.
        if (stopped())
            return false;
    }
}

bool RoutineScheduler::OwnerGone(const Entry& entry) const {
    auto* owner = static_cast<Component*>(ObjectRegistry::Find(entry.owner));
    // Comparing counts also catches an owner that went inactive and came back between two checks.
    return !owner || owner->Deactivations() != entry.stamp;
}

void RoutineScheduler::AfterUpdate() {
    // Routines started during the walk already ran in Start and wait for the next frame's walk.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].stopped)
            continue;
        if (OwnerGone(_entries[i])) {
            _entries[i].stopped = true;
            continue;
        }
        // Index, not reference: routines may start others and grow the list.
        if (Drive(_entries[i]))
            _entries[i].stopped = true;
    }
    Sweep();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : _entries) {
        if (e.id == handle.id)
            e.stopped = true;
    }
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : _entries) {
        if (e.owner == owner.Id())
            e.stopped = true;
    }
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

void RoutineScheduler::Sweep() {
    if (_running)
        return;  // never destroy a coroutine frame that is executing
    for (Entry& e : _entries) {
        if (e.stopped && e.root) {
            DestroyChain(e.root);
            e.root = {};
        }
    }
    std::erase_if(_entries, [](const Entry& e) { return e.stopped; });
}

void RoutineScheduler::SceneUnloading(Scene&) {
    for (Entry& e : _entries)
        e.stopped = true;
    Sweep();
}

}  // namespace engine
