/*
 * Runs coroutines on a bare component and checks when they resume, how they nest and what ends
 * them. Starting a routine runs it at once up to its first wait, and later frames resume it when
 * that wait is over. The routines report through pointers to the test's local variables, so each
 * must have ended or been left unstepped before those variables go away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "tests/support/TestWorld.h"

using engine::Routine;

namespace {

// Adds nothing of its own; it exists because routines are started on a component and live with it.
class RoutineRunner : public engine::Behaviour {
    ENGINE_COMPONENT(RoutineRunner)
};

// Counts before it waits, so the count is already 1 when StartRoutine returns and then grows by
// one per frame. It never ends by itself.
Routine CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await engine::NextFrame{};
    }
}

Routine WaitThenSet(float seconds, bool realTime, bool* done) {
    if (realTime) {
        co_await engine::WaitRealtime{seconds};
    } else {
        co_await engine::WaitSeconds{seconds};
    }
    *done = true;
}

// The condition is taken by value, so it is kept in the coroutine's own frame; a reference to a
// temporary would dangle after the first suspension.
Routine WaitForThenSet(std::function<bool()> condition, bool* done) {
    co_await engine::WaitUntil{std::move(condition)};
    *done = true;
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await engine::NextFrame{};
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    // Suspends this routine until the inner one has finished.
    co_await Inner(log);
    log->push_back("outer end");
}

class RoutineTest : public TestWorld {
protected:
    RoutineRunner& MakeRunner() {
        return engine::GameObject::Create("RoutineRunner").AddComponent<RoutineRunner>();
    }
};

TEST_F(RoutineTest, TimedWaitsFollowTheirClock) {
    // A 1 s wait takes 60 frames at full speed and 120 at half speed. The real-time wait also
    // takes 60, frozen or not.
    struct Case {
        const char* name;
        bool realTime;
        float timeScale;
        int doneOnFrame;  // 0: never within the run
    } cases[] = {
        {"scaled", false, 1, 60},
        {"scaled at half speed", false, 0.5f, 120},
        {"scaled while frozen", false, 0, 0},
        {"real while frozen", true, 0, 60},
    };
    // Leaves 60 frames beyond the slowest expected finish, so a wait that should never end is
    // given a fair chance to show otherwise.
    constexpr int kRun = 180;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        RoutineRunner& runner = MakeRunner();
        bool done = false;
        runner.StartRoutine(WaitThenSet(1, c.realTime, &done));
        int doneOn = 0;
        // Stops at the first frame that sees the flag; doneOn stays 0 if none does.
        for (int frame = 1; frame <= kRun && !doneOn; ++frame) {
            StepFrames(1);
            if (done)
                doneOn = frame;
        }
        EXPECT_EQ(doneOn, c.doneOnFrame);
        // The frozen wait is still pending here and points at this round's flag, so the runner is
        // destroyed and stepped away before the flag goes out of scope.
        engine::Destroy(runner.GetGameObject());
        StepFrames(1);
    }
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    RoutineRunner& runner = MakeRunner();
    int count = 0;
    auto handle = runner.StartRoutine(CountFrames(&count));
    EXPECT_EQ(count, 1);
    // One run at the start and three resumptions make 4; after the stop the count must stay there.
    StepFrames(3);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(runner.IsRunning(handle));
    runner.StopRoutine(handle);
    EXPECT_FALSE(runner.IsRunning(handle));
    StepFrames(3);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFrameTheConditionHolds) {
    RoutineRunner& runner = MakeRunner();
    bool ready = false, done = false;
    runner.StartRoutine(WaitForThenSet([&] { return ready; }, &done));
    StepFrames(5);
    EXPECT_FALSE(done);
    // Set between frames, so the next step is the first one that can see it.
    ready = true;
    StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    RoutineRunner& runner = MakeRunner();
    std::vector<std::string> log;
    auto handle = runner.StartRoutine(Outer(&log));
    // Both first lines are logged inside StartRoutine, so entering a nested routine costs no
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    // One frame finishes the inner routine and carries on with the outer, with no extra frame in
    // between.
    StepFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_FALSE(runner.IsRunning(handle));
}

TEST_F(RoutineTest, StopWhenTheObjectGoesInactiveOrIsDestroyedButNotWhenDisabled) {
    enum class Change { Deactivate, DeactivateAndReactivate, Destroy, Disable };
    struct Case {
        Change change;
        bool keepsRunning;
    } cases[] = {{Change::Deactivate, false},
                 {Change::DeactivateAndReactivate, false},
                 {Change::Destroy, false},
                 {Change::Disable, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        RoutineRunner& runner = MakeRunner();
        engine::GameObject& object = runner.GetGameObject();
        int count = 0;
        runner.StartRoutine(CountFrames(&count));
        StepFrames(1);
        switch (c.change) {
            case Change::Deactivate:
                object.SetActive(false);
                break;
            case Change::DeactivateAndReactivate:
                // No frame passes between the two calls, yet the routine must be gone:
                // reactivation doesn't bring it back.
                object.SetActive(false);
                object.SetActive(true);
                break;
            case Change::Destroy:
                engine::Destroy(object);
                break;
            case Change::Disable:
                runner.SetEnabled(false);
                break;
        }
        // Taken after the change, so only runs that follow it are counted.
        int before = count;
        StepFrames(3);
        // A destroyed object lives to the end of the frame it was destroyed in.
        int allowed = c.change == Change::Destroy ? 1 : 0;
        if (c.keepsRunning) {
            EXPECT_EQ(count, before + 3);
        } else {
            // An upper bound, because whether a destroyed object gets one more run isn't fixed
            // here.
            EXPECT_LE(count, before + allowed);
        }
        // In the destroy case the reference no longer names a live object and must not be used
        // again.
        if (c.change != Change::Destroy)
            engine::Destroy(object);
        // Lets the destruction happen while count, which the routine may still point to, is in
        // scope.
        StepFrames(1);
    }
}

TEST_F(RoutineTest, ConditionThatStopsAnotherRoutineLeavesTheRestRunning) {
    RoutineRunner& runner = MakeRunner();
    int first = 0, last = 0;
    bool done = false;
    // Started first so that its handle exists before the condition below uses it.
    auto firstHandle = runner.StartRoutine(CountFrames(&first));
    runner.StartRoutine(WaitForThenSet(
        [&] {
            runner.StopRoutine(firstHandle);
            return true;
        },
        &done));
    runner.StartRoutine(CountFrames(&last));
    StepFrames(2);
    EXPECT_TRUE(done);
    // One run at the start plus two frames. A lower count would mean that stopping a routine from
    // inside another made the last one miss its turn.
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(runner.IsRunning(firstHandle));
}

}  // namespace
