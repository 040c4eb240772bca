/*
 * Pins down the order in which components receive their life-cycle calls. Probes write each call
 * into one shared list, and a test changes objects, steps frames and compares the list with the
 * exact sequence it expects. TakeCalls empties the list, so each comparison covers only what
 * happened since the previous one. The tests go from waking and enabling through starting and
 * updating to destruction at the end of the frame, and finish with changes made during an update
 * and the phase lists.
 */
#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/LifeProbe.h"
#include "tests/engine/core/RuntimeTestAccess.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Ref;

namespace {

class LifeCycleTest : public TestWorld {
protected:
    // A long fixed step keeps FixedUpdate out of the sequences, except where a test asks for it.
    LifeCycleTest() {
        // The list is static and outlives each test, so calls left by an earlier test would
        // otherwise show up in the first comparison.
        LifeProbe::Calls().clear();
        engine::Time::SetFixedDeltaTime(kNoFixedSteps);
    }
    // In seconds. The short frames used here never add up to one such step.
    static constexpr float kNoFixedSteps = 1000;

    // Returns the component rather than the object, since most tests go on to use its hook or its
    // enabled flag. The new object is active, so Awake and OnEnable are already in the list on
    // return.
    static LifeProbe& Probe(const std::string& name, engine::Transform* parent = nullptr) {
        return GameObject::Create(name, parent).AddComponent<LifeProbe>();
    }
};

// Overrides no phase at all: it must cost nothing per frame.
class IdleProbe : public engine::Component {
    ENGINE_COMPONENT(IdleProbe)
};

// Overrides LateUpdate only.
class LateOnlyProbe : public engine::Component {
    ENGINE_COMPONENT(LateOnlyProbe)
public:
    int lateUpdates = 0;

protected:
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(LifeCycleTest, ActiveObjectAwakensAndEnablesAtCreation) {
    Probe("a");
    // Both calls come from AddComponent itself, with no frame stepped; Start waits for the next
    // frame.
    EXPECT_EQ(TakeCalls(), (Calls{"a:Awake", "a:OnEnable"}));
}

TEST_F(LifeCycleTest, InactiveObjectRunsNothingUntilActivated) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<LifeProbe>();
    StepFrames(2);
    // The component was added while its object was inactive, so even Awake is held back through
    // two whole frames.
    EXPECT_EQ(TakeCalls(), Calls{});

    go.SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"a:Awake", "a:OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(TakeCalls(), (Calls{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifeCycleTest, StartRunsOnceBeforeTheFirstUpdateAndBeforeAnyFixedUpdate) {
    engine::Time::SetFixedDeltaTime(0.02f);
    Probe("a");
    TakeCalls();
    // 0.05 s frames with 0.02 s steps: two steps in the first frame, three in the second.
    runtime.Step(1, 0.05f);
    // The first frame's two fixed steps pass the component by because it has not started yet. They
    // leave 0.01 s over, and with the next 0.05 s that makes the three steps seen below.
    EXPECT_EQ(TakeCalls(), (Calls{"a:Start", "a:Update", "a:LateUpdate"}));
    runtime.Step(1, 0.05f);
    EXPECT_EQ(TakeCalls(), (Calls{"a:FixedUpdate", "a:FixedUpdate", "a:FixedUpdate", "a:Update",
                                  "a:LateUpdate"}));
}

TEST_F(LifeCycleTest, EveryActivationChangeRunsOnDisableOrOnEnableThroughParents) {
    GameObject& parent = Probe("p").GetGameObject();
    GameObject& child = Probe("c", &parent.GetTransform()).GetGameObject();
    TakeCalls();

    parent.SetActive(false);
    // Switching off the parent reaches the child too, with the parent called first.
    EXPECT_EQ(TakeCalls(), (Calls{"p:OnDisable", "c:OnDisable"}));
    child.SetActive(false);  // already inactive through the parent
    EXPECT_EQ(TakeCalls(), Calls{});
    parent.SetActive(true);
    // The child's own flag was switched off in the meantime, so bringing the parent back does not
    // enable it.
    EXPECT_EQ(TakeCalls(), (Calls{"p:OnEnable"}));
    child.SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"c:OnEnable"}));
    child.GetComponent<LifeProbe>()->SetEnabled(false);
    EXPECT_EQ(TakeCalls(), (Calls{"c:OnDisable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"p:OnDisable", "p:OnEnable"}))
        << "a disabled component stays quiet";
}

TEST_F(LifeCycleTest, ReparentingUnderAnInactiveParentIsAnActivationChange) {
    GameObject& shelf = GameObject::Create("shelf");
    shelf.SetActive(false);
    engine::Transform& item = Probe("i").GetTransform();
    TakeCalls();
    item.SetParent(&shelf.GetTransform());
    // The item's own active flag never changes; the inactive parent alone is enough to disable it,
    // and moving it back to the root enables it again.
    EXPECT_EQ(TakeCalls(), (Calls{"i:OnDisable"}));
    item.SetParent(nullptr);
    EXPECT_EQ(TakeCalls(), (Calls{"i:OnEnable"}));
}

TEST_F(LifeCycleTest, DisabledComponentIsAwokenButNeitherEnabledNorStartedNorUpdated) {
    GameObject& go = GameObject::Create("a");
    // Keeps the object asleep while the component is added and disabled; on an active object
    // OnEnable would run before SetEnabled(false) could.
    go.SetActive(false);
    auto& probe = go.AddComponent<LifeProbe>();
    probe.SetEnabled(false);
    go.SetActive(true);
    StepFrames(2);
    EXPECT_EQ(TakeCalls(), (Calls{"a:Awake"}));

    probe.SetEnabled(true);
    StepFrames(1);
    // Awake is missing here because it already ran while the component was disabled. Start was
    // held back until the component was enabled.
    EXPECT_EQ(TakeCalls(), (Calls{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifeCycleTest, DestroyRunsOnDisableThenOnDestroyAtEndOfFrameWithChildren) {
    GameObject& parent = Probe("p").GetGameObject();
    Probe("c", &parent.GetTransform());
    // Refs and not plain references, because both objects are gone by the time they are checked.
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = parent.Child(0);
    StepFrames(1);
    TakeCalls();

    engine::Destroy(parent);
    // Destroy only queues the request: no callback runs and the ref still resolves until the frame
    // ends.
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_TRUE(parentRef);
    StepFrames(1);
    // The doomed objects still get a full frame. Then the child goes completely, OnDisable and
    // OnDestroy, before its parent does.
    EXPECT_EQ(TakeCalls(), (Calls{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate",
                                  "c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    StepFrames(1);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(LifeCycleTest, DestroyingAComponentKeepsItsObject) {
    auto& probe = Probe("a");
    Ref<GameObject> object = probe.GetGameObject();
    Ref<LifeProbe> component = probe;
    TakeCalls();
    engine::Destroy(probe);
    StepFrames(1);
    // Start still runs although the destroy was asked for before the first frame, because the
    // component lives until that frame's end.
    EXPECT_EQ(TakeCalls(),
              (Calls{"a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(component);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetComponent<LifeProbe>(), nullptr);
}

TEST_F(LifeCycleTest, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> ref = GameObject::Create("a");
    engine::Destroy(*ref, 0.5f);
    engine::Time::SetTimeScale(0);
    StepFrames(100);
    EXPECT_TRUE(ref) << "no scaled time passes at time scale 0";

    engine::Time::SetTimeScale(0.5f);  // 0.5 s of scaled time is 60 frames of 1/60 s
    // At half speed 59 frames give about 0.492 s, just short of the delay, and 61 give about 0.508
    // s. Skipping over frame 60 keeps float rounding at the exact boundary out of the test.
    StepFrames(59);
    EXPECT_TRUE(ref);
    StepFrames(2);
    EXPECT_FALSE(ref);
}

// Destroys falling due in one frame go in the order they were asked for, whatever their
// delays; later ones wait their turn.
TEST_F(LifeCycleTest, DelayedDestroysFallDueInRequestOrder) {
    // One frame is about 0.0167 s, so the delays of 0.015 and 0.005 all fall due in the first
    // frame. Sorting by delay would put "quick" first, while request order keeps it second.
    const struct {
        const char* name;
        float delay;  // a frame is 1/60 s
    } requests[] = {{"slow", 0.015f}, {"late", 1}, {"quick", 0.005f}, {"same", 0.015f}};
    for (const auto& r : requests)
        engine::Destroy(Probe(r.name).GetGameObject(), r.delay);
    // Empties the whole list but returns only the OnDestroy entries, so the updates of the
    // surviving probes do not clutter the comparison.
    auto destroys = [] {
        Calls found;
        for (const std::string& call : TakeCalls()) {
            if (call.ends_with(":OnDestroy"))
                found.push_back(call);
        }
        return found;
    };
    StepFrames(1);
    EXPECT_EQ(destroys(), (Calls{"slow:OnDestroy", "quick:OnDestroy", "same:OnDestroy"}));
    // This makes 59 frames, or about 0.983 s, so the 1 s delay is still running; two more frames
    // take it past.
    StepFrames(58);
    EXPECT_EQ(destroys(), Calls{});
    StepFrames(2);
    EXPECT_EQ(destroys(), Calls{"late:OnDestroy"});
}

TEST_F(LifeCycleTest, InactiveObjectIsDestroyedWithoutCallbacks) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<LifeProbe>();
    engine::Destroy(go);
    StepFrames(1);
    EXPECT_EQ(TakeCalls(), Calls{}) << "never awoken, so never destroyed either";
}

TEST_F(LifeCycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto& spawner = Probe("a");
    // The hook removes itself after the first call, so just one object is spawned.
    spawner.onUpdate = [](LifeProbe& self) {
        Probe("n");
        self.onUpdate = nullptr;
    };
    TakeCalls();
    StepFrames(1);
    // The new object wakes right inside the spawner's Update, but Start, Update and LateUpdate all
    // wait for the next frame.
    EXPECT_EQ(TakeCalls(), (Calls{"a:Start", "a:Update", "n:Awake", "n:OnEnable", "a:LateUpdate"}));
    StepFrames(1);
    EXPECT_EQ(TakeCalls(),
              (Calls{"n:Start", "a:Update", "n:Update", "a:LateUpdate", "n:LateUpdate"}));
}

TEST_F(LifeCycleTest, StructuralChangesDuringUpdateAreSafe) {
    auto& a = Probe("a");
    auto& b = Probe("b");
    auto& c = Probe("c");
    // Gets Start out of the way for all three, so the sequences below hold only the effects of the
    // changes.
    StepFrames(1);
    TakeCalls();
    // "a" destroys itself and "b" (both still finish the frame), deactivates "c" (which is not
    // updated) and reactivates it at once (which must not list it twice).
    a.onUpdate = [&](LifeProbe& self) {
        engine::Destroy(self.GetGameObject());
        engine::Destroy(b.GetGameObject());
        c.GetGameObject().SetActive(false);
        c.GetGameObject().SetActive(true);
        c.GetGameObject().SetActive(false);
    };
    Ref<GameObject> aRef = a.GetGameObject(), bRef = b.GetGameObject();
    StepFrames(1);
    // "b" is updated although its destroy is already queued, while "c" is left out because it ends
    // the hook inactive. The three switches on "c" each call back at once, in the middle of the
    // Update of "a".
    EXPECT_EQ(TakeCalls(), (Calls{"a:Update", "c:OnDisable", "c:OnEnable", "c:OnDisable",
                                  "b:Update", "a:LateUpdate", "b:LateUpdate", "a:OnDisable",
                                  "a:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);

    c.GetGameObject().SetActive(true);
    StepFrames(1);
    // A single Update shows that "c" was not listed twice, and Start does not come again after a
    // reactivation.
    EXPECT_EQ(TakeCalls(), (Calls{"c:OnEnable", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifeCycleTest, ComponentsJoinOnlyThePhaseListsTheyOverride) {
    using engine::RuntimeTestAccess;
    for (int i = 0; i < 50; ++i)
        GameObject::Create("idle").AddComponent<IdleProbe>();
    auto& late = GameObject::Create("late").AddComponent<LateOnlyProbe>();
    Probe("busy");
    engine::Time::SetFixedDeltaTime(0.02f);
    runtime.Step(2, 0.05f);  // the second frame runs fixed steps for started components

    // LifeProbe overrides all three phases and LateOnlyProbe just the last, which gives 1, 1 and
    // 2. The 50 idle components must not appear in any of these lists.
    EXPECT_EQ(RuntimeTestAccess::Listed(runtime, engine::kPhaseFixedUpdate), 1u);
    EXPECT_EQ(RuntimeTestAccess::Listed(runtime, engine::kPhaseUpdate), 1u);
    EXPECT_EQ(RuntimeTestAccess::Listed(runtime, engine::kPhaseLateUpdate), 2u);
    EXPECT_EQ(late.lateUpdates, 2);

    // Going live again does not put them back.
    late.SetEnabled(false);
    late.SetEnabled(true);
    // Switching every idle object off and on would bring 50 entries back if going live rebuilt the
    // lists from scratch.
    for (auto* idle : engine::SceneManager::FindObjectsOfType<IdleProbe>()) {
        idle->GetGameObject().SetActive(false);
        idle->GetGameObject().SetActive(true);
    }
    runtime.Step(1, 0.05f);
    EXPECT_EQ(RuntimeTestAccess::Listed(runtime, engine::kPhaseUpdate), 1u);
    EXPECT_EQ(RuntimeTestAccess::Listed(runtime, engine::kPhaseLateUpdate), 2u);
    EXPECT_EQ(late.lateUpdates, 3);
}

}  // namespace
