/*
 * Checks when trigger enters and exits are delivered, to which components, and how often. Most
 * tests move an object by its transform or change its state, step a few frames so that the physics
 * notices, and then compare the counts kept by the probes. The PhysicsTrigger fixture supplies a
 * ready zone and visitor with two probes each, while the tests on plain PhysicsTest build their
 * own pairs. Counts add up over a test, so a repeated callback shows as a number that is too high.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Destroy.h"
#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Deactivates whatever enters its object's trigger.
class Bouncer : public engine::Component {
    ENGINE_COMPONENT(Bouncer)
public:
    int enters = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        ++enters;
        other.GetGameObject().SetActive(false);
    }
};

class PhysicsTrigger : public PhysicsTest {
protected:
    // A static trigger zone and a kinematic ball beside it, each with two probes.
    GameObject& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    // The zone reaches to x 1 and the ball begins at x 4.5, so they start apart.
    GameObject& visitor = Ball("Visitor", {5, 0, 0}, 0.5f);

    // Two probes on an object show that a callback goes to every component and not just to the
    // first one found.
    PhysicsTrigger() {
        Body(visitor, true);
        for (GameObject* go : {&zone, &visitor}) {
            go->AddComponent<ContactProbe>();
            go->AddComponent<ContactProbe>();
        }
    }
    // Both probes of `go` heard `what` from `other` exactly `times` times.
    static void ExpectHeard(const GameObject& go, const std::string& what, const std::string& other,
                            int times) {
        for (const ContactProbe* probe : go.GetComponents<ContactProbe>()) {
            EXPECT_EQ(probe->Count(what, other), times) << go.Name() << " " << what;
        }
    }
    // Moves the ball straight to the zone's centre, then gives the physics three frames to notice
    // and report it.
    void Enter() {
        visitor.GetTransform().SetPosition({0, 0, 0});
        StepFrames(3);
    }
};

TEST_F(PhysicsTrigger, EnterAndExitComeOnceToEveryComponentOnBothSides) {
    StepFrames(3);
    ExpectHeard(zone, "enter", "", 0);
    Enter();
    ExpectHeard(zone, "enter", "Visitor", 1);
    ExpectHeard(visitor, "enter", "Zone", 1);
    // Staying inside for half a second must add no further enter and bring no exit.
    StepSeconds(0.5f);
    ExpectHeard(zone, "enter", "", 1);
    ExpectHeard(zone, "exit", "", 0);

    visitor.GetTransform().SetPosition({5, 0, 0});
    StepFrames(3);
    ExpectHeard(zone, "exit", "Visitor", 1);
    ExpectHeard(visitor, "exit", "Zone", 1);
    ExpectHeard(zone, "enter", "", 1);
}

// One way of ending an overlap without moving anything.
struct StopCase {
    const char* name;
    std::function<void(GameObject& visitor)> stop;
    bool frameEnds;        // the stop takes effect at the end of the frame
    // Compared only where the stop acts at once. Deactivating the whole object silences its own
    // probes, whereas disabling just the collider leaves them listening.
    int visitorHearsExit;  // the visitor's own probes still hear the exit
};

TEST_F(PhysicsTrigger, ExitComesWhenOneSideIsDisabledDeactivatedOrDestroyed) {
    const StopCase cases[] = {
        {"collider disabled",
         [](GameObject& v) { v.GetComponent<engine::Collider>()->SetEnabled(false); }, false, 1},
        {"object deactivated", [](GameObject& v) { v.SetActive(false); }, false, 0},
        {"collider destroyed",
         [](GameObject& v) { engine::Destroy(*v.GetComponent<engine::Collider>()); }, true, 1},
        {"object destroyed", [](GameObject& v) { engine::Destroy(v); }, true, 0},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The zone and its probes live through all the cases, so each visitor needs its own name
        // to be counted apart from the earlier ones.
        const std::string name = std::string("Visitor ") + c.name;
        GameObject& v = Ball(name, {0, 0, 0}, 0.5f);
        Body(v, true);
        auto& probe = v.AddComponent<ContactProbe>();
        StepFrames(2);
        ExpectHeard(zone, "enter", name, 1);
        c.stop(v);
        if (c.frameEnds) {
            // A destroy is put off until the frame ends, so no exit may have come yet; the next
            // frame delivers it.
            ExpectHeard(zone, "exit", name, 0);
            StepFrames(1);
        }
        // For the two immediate cases no frame has been stepped since the stop, so the exit has to
        // come from within the call itself.
        ExpectHeard(zone, "exit", name, 1);
        if (!c.frameEnds) {
            EXPECT_EQ(probe.Count("exit", "Zone"), c.visitorHearsExit);
        }
        // Further frames must neither repeat the exit nor bring the stopped visitor back in.
        StepFrames(3);
        ExpectHeard(zone, "enter", name, 1);
        ExpectHeard(zone, "exit", name, 1);
    }
}

TEST_F(PhysicsTrigger, ReenabledColliderEntersAgain) {
    Enter();
    // Disabling ends the overlap with an exit at once. Enabling again before any step must still
    // count as a new overlap, which makes two enters and one exit.
    visitor.GetComponent<engine::Collider>()->SetEnabled(false);
    visitor.GetComponent<engine::Collider>()->SetEnabled(true);
    StepFrames(2);
    ExpectHeard(zone, "enter", "Visitor", 2);
    ExpectHeard(zone, "exit", "Visitor", 1);
}

// The zone's components are two probes, the bouncer and a late probe, in that order. Once the
// bouncer has deactivated the visitor, the rest of the enter is dropped, so the late probe hears
// neither an enter nor an exit.
TEST_F(PhysicsTrigger, HandlerThatDeactivatesTheOtherSideStopsTheDelivery) {
    auto& bouncer = zone.AddComponent<Bouncer>();
    auto& late = zone.AddComponent<ContactProbe>();  // after the bouncer on the same object
    Enter();
    EXPECT_EQ(bouncer.enters, 1);
    EXPECT_FALSE(visitor.ActiveSelf());
    EXPECT_EQ(late.Count("enter"), 0);
    // Exits went only to components that had heard the enter.
    EXPECT_EQ(late.Count("exit"), 0);
    // Holds for each probe whatever its place in the order: an enter that was heard is matched by
    // one exit, and one that was not heard by none.
    for (const ContactProbe* probe : zone.GetComponents<ContactProbe>()) {
        EXPECT_EQ(probe->Count("exit"), probe->Count("enter"));
    }
}

TEST_F(PhysicsTrigger, ChildColliderOfABodyReportsToTheChildAndToTheBody) {
    auto& cart = GameObject::Create("Cart");
    cart.GetTransform().SetPosition({-5, 0, 0});
    Body(cart, true);
    auto& cartProbe = cart.AddComponent<ContactProbe>();
    // Sits 1 ahead of the cart in z, so moving the cart to z -1 puts the bumper exactly at the
    // zone's centre.
    auto& bumper = Ball("Bumper", {-5, 0, 1}, 0.5f);
    bumper.GetTransform().SetParent(&cart.GetTransform());
    auto& bumperProbe = bumper.AddComponent<ContactProbe>();
    StepFrames(2);
    cart.GetTransform().SetPosition({0, 0, -1});
    StepFrames(2);
    EXPECT_EQ(cartProbe.Count("enter", "Zone"), 1);
    EXPECT_EQ(bumperProbe.Count("enter", "Zone"), 1);
    // The zone is told of the collider's own object, not of the object that carries the body.
    ExpectHeard(zone, "enter", "Bumper", 1);
    ExpectHeard(zone, "enter", "Cart", 0);
}

// What a collider rides on; None means that its object has no Rigidbody and is static.
enum class Carrier { None, Kinematic, Dynamic };

struct PairCase {
    const char* name;
    Carrier visitorBody;
    bool visitorTrigger;
    Carrier zoneBody;
    bool zoneTrigger;
    bool reports;
};

// Each row places a ball inside a box, so the shapes overlap from the start and only the kinds of
// collider and body decide whether an enter is due. A kinematic trigger reports a kinematic solid
// but not a static one, and two triggers on kinematic bodies stay silent until one of the bodies
// is dynamic.
TEST_F(PhysicsTest, TriggerPairsNeedATriggerAndABodyAndSomeoneWhoNeedsThem) {
    using enum Carrier;
    const PairCase cases[] = {
        {"static trigger, kinematic body", Kinematic, false, None, true, true},
        {"static trigger, static collider", None, false, None, true, false},
        {"two static triggers", None, true, None, true, false},
        {"trigger on a kinematic body, static trigger", Kinematic, true, None, true, true},
        {"trigger on a dynamic body, static collider", Dynamic, true, None, false, true},
        {"trigger on a kinematic body, kinematic body", Kinematic, true, Kinematic, false, true},
        {"two solid statics", None, false, None, false, false},
        {"triggers on a kinematic and a dynamic body", Dynamic, true, Kinematic, true, true},
        // Left out: nothing needs them.
        {"trigger on a kinematic body, static collider", Kinematic, true, None, false, false},
        {"triggers on two kinematic bodies", Kinematic, true, Kinematic, true, false},
    };
    float x = 0;
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& zone = Box(std::string("Zone ") + c.name, {x, 0, 0}, {2, 2, 2});
        zone.GetComponent<engine::Collider>()->SetTrigger(c.zoneTrigger);
        if (c.zoneBody != None)
            Body(zone, c.zoneBody == Kinematic).SetUseGravity(false);
        auto& probe = zone.AddComponent<ContactProbe>();
        auto& visitor = Ball(std::string("Visitor ") + c.name, {x, 0, 0}, 0.5f);
        visitor.GetComponent<engine::Collider>()->SetTrigger(c.visitorTrigger);
        if (c.visitorBody != None)
            Body(visitor, c.visitorBody == Kinematic).SetUseGravity(false);
        // Gravity is off for the bodies, so dynamic ones do not fall out of the overlap during
        // these frames.
        StepFrames(3);
        EXPECT_EQ(probe.Count("enter"), c.reports ? 1 : 0);
        // None of the pairs may be reported as a collision, not even the two solid statics.
        EXPECT_EQ(probe.Count("collision"), 0);
        // Pairs stand 10 apart and reach only 1 to each side, so no shape meets one from another
        // row.
        x += 10;
    }
}

// A trigger riding on a body that turns dynamic meets the ground it was kept from.
TEST_F(PhysicsTest, TriggerOnABodyThatTurnsDynamicMeetsStaticColliders) {
    auto& ground = Box("Ground", {0, 0, 0}, {4, 1, 4});
    auto& groundProbe = ground.AddComponent<ContactProbe>();
    // The ball spans y 0 to 1 and the ground ends at y 0.5, so they overlap from the start.
    auto& walker = Ball("Walker", {0, 0.5f, 0}, 0.5f);
    walker.GetComponent<engine::Collider>()->SetTrigger(true);
    auto& body = Body(walker, true);
    body.SetUseGravity(false);
    StepFrames(3);
    EXPECT_EQ(groundProbe.Count("enter"), 0);
    // Nothing moves here: the change of body type alone has to make the physics look at this pair
    // again.
    body.SetKinematic(false);
    StepFrames(2);
    EXPECT_EQ(groundProbe.Count("enter", "Walker"), 1);
}

// A zone carried by hand (a tween, a behaviour) over a crate that has fallen asleep.
TEST_F(PhysicsTest, TriggerMovedByItsTransformEntersAndLeavesARestingBody) {
    Floor();
    auto& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto& body = Body(crate);
    auto& zone = Trigger("Zone", {10, 0.5f, 0}, {2, 2, 2});
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    auto& crateProbe = crate.AddComponent<ContactProbe>();
    StepSeconds(3);
    // The point of the test is lost if the crate is still awake, so the test stops here in that
    // case.
    ASSERT_TRUE(body.IsSleeping());

    zone.GetTransform().SetPosition({0, 0.5f, 0});
    StepFrames(2);
    EXPECT_EQ(zoneProbe.Count("enter", "Crate"), 1);
    EXPECT_EQ(crateProbe.Count("enter", "Zone"), 1);

    zone.GetTransform().SetPosition({-10, 0.5f, 0});
    StepFrames(2);
    EXPECT_EQ(zoneProbe.Count("exit", "Crate"), 1);
    EXPECT_EQ(crateProbe.Count("exit", "Zone"), 1);
    // Counting any object also covers the floor. The zone reaches down to y -0.5 and overlaps it
    // throughout, but both are static and must not report.
    EXPECT_EQ(zoneProbe.Count("enter"), 1);
}

// The zone begins at z 2. Moving by 3 takes the player from z 0 to the zone's centre, and the
// opposite move takes it out again. No Rigidbody is added by the test, so the controller alone has
// to make the player count for triggers.
TEST_F(PhysicsTest, CharacterControllerEntersTriggers) {
    auto& zone = Trigger("Zone", {0, 1, 3}, {2, 2, 2});
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    auto& player = GameObject::Create("Player");
    player.GetTransform().SetPosition({0, 1, 0});
    auto& controller = player.AddComponent<engine::CharacterController>();
    auto& playerProbe = player.AddComponent<ContactProbe>();
    StepFrames(2);
    controller.Move({0, 0, 3});
    StepFrames(2);
    EXPECT_EQ(zoneProbe.Count("enter", "Player"), 1);
    EXPECT_EQ(playerProbe.Count("enter", "Zone"), 1);
    controller.Move({0, 0, -3});
    StepFrames(2);
    EXPECT_EQ(playerProbe.Count("exit", "Zone"), 1);
}

}  // namespace
