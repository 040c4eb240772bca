/*
 * Checks when animation events reach the components on an animator's object. A test adds recorders
 * or a panel to that object, steps time in exact binary fractions, then compares what arrived.
 * Delivery depends on the playing state, the time passed, the layer's weight and whether the
 * object is still active. A handler answers true for names it takes, and an event that no handler
 * takes ends in a warning.
 */
#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

namespace {

class AnimatorEvents : public AnimatorWorld {
protected:
    // Adds a new recorder on every call, so calling it twice gives an object two independent
    // handlers.
    EventRecorder& Recorder(engine::Animator& a) {
        return a.GetGameObject().AddComponent<EventRecorder>();
    }
};

TEST_F(AnimatorEvents, NonLoopingStateFiresEachEventOnceInTimeOrder) {
    auto& a = MakeAnimator("Animators/Events");
    auto& r = Recorder(a);
    // 24 steps of 0.125 s make 3 s, long enough to show that a finished state sends nothing again.
    // Comparing the whole list checks order and count together.
    StepEighths(24);
    std::erase(r.received, "OnAim");  // the upper layer's
    EXPECT_EQ(r.received, (std::vector<std::string>{"OnEnter", "OnHalf", "OnAnimationClose"}));
}

TEST_F(AnimatorEvents, LoopingStateFiresOncePerPassWhateverTheFrameLength) {
    struct Case {
        float frame;
        int frames;
        int steps;  // passes through 0.25 within frame * frames seconds
    };
    // In the second case the frames end at 0.375, 0.75, 1.125, 1.5, 1.875, 2.25 and so on. The
    // points 0.25 and 1.25 are jumped over and 2.25 is hit exactly, and each must count once.
    const Case cases[] = {
        {0.125f, 24, 3},  // lands on the event time
        {0.375f, 8, 3},   // steps over it
        {2.5f, 1, 3},     // one frame spans several passes
        {0.25f, 1, 1},    // reaches it exactly in the first frame
    };
    for (const Case& c : cases) {
        auto& a = MakeAnimator("Animators/Events");
        auto& r = Recorder(a);
        a.Play("loop");
        runtime.Step(c.frames, c.frame);
        EXPECT_EQ(r.Count("OnStep"), c.steps) << c.frame << " s frames";
        // Each case builds its own animator, so the old one is destroyed and given a frame to go
        // before the next starts.
        engine::Destroy(a.GetGameObject());
        StepFrames(1);
    }
}

TEST_F(AnimatorEvents, PlayAtANormalisedTimeSkipsEarlierEvents) {
    auto& a = MakeAnimator("Animators/Events");
    auto& r = Recorder(a);
    // Entering the state halfway puts OnEnter behind the starting point, and it must not be sent
    // afterwards to catch up.
    a.Play("once", -1, 0.5f);
    StepEighths(12);
    std::erase(r.received, "OnAim");
    EXPECT_EQ(r.received, (std::vector<std::string>{"OnHalf", "OnAnimationClose"}));
}

TEST_F(AnimatorEvents, EveryHandlerOnTheObjectIsCalledButNotThoseOfChildren) {
    auto& a = MakeAnimator("Animators/Events");
    auto& first = Recorder(a);
    auto& second = Recorder(a);
    auto& child = engine::GameObject::Create("Child", &a.GetTransform());
    auto& onChild = child.AddComponent<EventRecorder>();
    StepEighths(8);
    EXPECT_EQ(first.Count("OnAnimationClose"), 1);
    EXPECT_EQ(second.Count("OnAnimationClose"), 1);
    EXPECT_TRUE(onChild.received.empty());
}

// The recorder returns false for OnNobody because the name is not in its list. OnAim is in the
// list, so it must not cause a warning.
TEST_F(AnimatorEvents, EventNobodyHandlesWarnsOnce) {
    auto& a = MakeAnimator("Animators/Events");
    Recorder(a);
    a.Play("unhandled");
    StepEighths(16);
    EXPECT_EQ(LogCount("'OnNobody'"), 1);
    EXPECT_EQ(LogCount("'OnAim'"), 0);
}

TEST_F(AnimatorEvents, LayerWeightsGateEventsButNotTime) {
    auto& a = MakeAnimator("Animators/Events");
    auto& r = Recorder(a);
    const int upper = a.GetLayerIndex("Upper");
    ASSERT_EQ(upper, 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(upper), 0.5f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1);
    // Weights are clamped to 1 at most, so 2 reads back as 1.
    a.SetLayerWeight(upper, 2);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(upper), 1);

    // At weight 0 the layer's time still runs, reaching 1 after 8 steps, but its event is held
    // back. It is not delivered late either: after the weight rises to 0.25, the next 8 steps
    // bring one OnAim, not two.
    a.SetLayerWeight(upper, 0);
    StepEighths(8);
    EXPECT_EQ(r.Count("OnAim"), 0);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(upper).normalizedTime, 1);
    a.SetLayerWeight(upper, 0.25f);
    StepEighths(8);
    EXPECT_EQ(r.Count("OnAim"), 1);

    // Reading a layer that doesn't exist gives 0 and writing to it changes nothing. The two calls
    // together leave one log entry.
    EXPECT_FLOAT_EQ(a.GetLayerWeight(5), 0);
    a.SetLayerWeight(5, 1);
    EXPECT_EQ(LogCount("no layer 5"), 1);
    EXPECT_EQ(a.GetLayerIndex("Legs"), -1);
}

// A window's animator, as the raid screens use it: opens from the entry state, closes by
// playing "Close", and hides its object from the closing event, in real time.
class Panel : public engine::Component, public engine::IAnimationEventHandler {
    ENGINE_COMPONENT(Panel)
public:
    int opened = 0;
    int closed = 0;
    int afterClose = 0;
    bool OnAnimationEvent(const std::string& function) override {
        if (function == "OnAnimationOpen") {
            ++opened;
        } else if (function == "OnAnimationClose") {
            ++closed;
            // Deactivates the object while its animator is still delivering events, so the
            // animator has to notice this before sending the next one.
            GetGameObject().SetActive(false);
        } else if (function == "OnAfterClose") {
            ++afterClose;
        } else {
            return false;
        }
        return true;
    }
};

TEST_F(AnimatorEvents, HandlerThatHidesTheObjectEndsThePassAndShowingRestarts) {
    auto& a = MakeAnimator("Animators/Panel");
    a.SetUnscaledTime(true);
    auto& panel = a.GetGameObject().AddComponent<Panel>();
    // With game time stopped, the animator moves only because it was set to unscaled time.
    engine::Time::SetTimeScale(0);
    StepEighths(5);
    EXPECT_EQ(panel.opened, 1);
    EXPECT_EQ(State(a), "Shown");

    a.Play("Close");
    StepEighths(8);
    EXPECT_EQ(panel.closed, 1);
    EXPECT_EQ(panel.afterClose, 0) << "delivered to a hidden object";
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());

    // Showing the object enters the default state at once, before any frame runs. The opening
    // event then arrives a second time, while the closing count stays at 1.
    a.GetGameObject().SetActive(true);
    EXPECT_EQ(State(a), "Open");
    StepEighths(4);
    EXPECT_EQ(panel.opened, 2);
    EXPECT_EQ(panel.closed, 1);
}

}  // namespace
