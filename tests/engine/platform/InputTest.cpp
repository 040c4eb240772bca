/*
 * Feeds pointer and key states in through static Input calls, steps frames, and checks what a
 * behaviour's Update saw. Held state and per-frame edges are counted separately, so an edge that
 * lasts too long shows up as a wrong total. Input state is shared by the whole program, so the
 * last test checks that a new runtime begins with it cleared.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/routine/Routine.h"
#include "tests/support/TestWorld.h"

using engine::Input;
using engine::Key;
using engine::Vec2;

namespace {

// Counts what a behaviour sees in its Update, as game code would.
class PointerProbe : public engine::Behaviour {
    ENGINE_COMPONENT(PointerProbe)
public:
    int presses = 0, releases = 0, heldFrames = 0, escapes = 0;
    Vec2 last{0};

protected:
    void Update() override {
        // Each true result adds 1, so the counters hold numbers of frames, not numbers of calls to
        // Input.
        presses += Input::PointerPressedThisFrame();
        releases += Input::PointerReleasedThisFrame();
        heldFrames += Input::PointerDown();
        escapes += Input::KeyPressedThisFrame(Key::Escape);
        last = Input::PointerPosition();
    }
};

class InputInjection : public TestWorld {
protected:
    // The TestWorld base is constructed before this initializer runs, so its world is there when
    // the probe is created.
    PointerProbe& probe = engine::GameObject::Create("probe").AddComponent<PointerProbe>();
};

TEST_F(InputInjection, EdgesLastExactlyTheNextFrame) {
    Input::SetPointer({100, 200}, true);
    StepFrames(3);
    EXPECT_EQ(probe.presses, 1);
    EXPECT_EQ(probe.heldFrames, 3);
    EXPECT_EQ(probe.last, Vec2(100, 200));
    Input::SetPointer({120, 210}, false);
    StepFrames(2);
    EXPECT_EQ(probe.releases, 1);
    EXPECT_EQ(probe.heldFrames, 3);
}

TEST_F(InputInjection, ATapWithinOneFrameReportsBothEdges) {
    Input::SetPointer({5, 5}, true);
    // Both changes arrive before a frame runs. The pointer is already up when Update looks, hence
    // two edges but no held frame.
    Input::SetPointer({5, 5}, false);
    StepFrames(1);
    EXPECT_EQ(probe.presses, 1);
    EXPECT_EQ(probe.releases, 1);
    EXPECT_EQ(probe.heldFrames, 0);
}

TEST_F(InputInjection, KeysHaveHeldStateAndPressEdges) {
    Input::SetKey(Key::Escape, true);
    Input::SetKey(Key::W, true);
    StepFrames(2);
    Input::SetKey(Key::Escape, true);  // a key repeat is not a new press
    StepFrames(1);
    EXPECT_EQ(probe.escapes, 1);
    EXPECT_TRUE(Input::KeyDown(Key::W));
    EXPECT_FALSE(Input::KeyDown(Key::A));
}

TEST(InputReset, EveryRunStartsReleased) {
    {
        // The inner scope destroys this runtime with the pointer and a key still down, before the
        // second one is built.
        engine::Runtime first;
        Input::SetPointer({1, 1}, true);
        Input::SetKey(Key::Left, true);
    }
    engine::Runtime second;
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_FALSE(Input::PointerPressedThisFrame());
    EXPECT_FALSE(Input::KeyDown(Key::Left));
}

}  // namespace
