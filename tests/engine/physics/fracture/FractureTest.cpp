/*
 * Checks how an object is broken into falling fragments and how the caller is told of the start
 * and the finish. Explode hides the object's visible parts, creates the fragment bodies and
 * reports the start before it returns; the finish comes from later frames, once the fragment
 * lifetime has passed. Tests therefore look at the fragments straight after the call and step the
 * world to reach the finish. Most take the Fracture through Quiet, so that no blast disturbs what
 * they measure.
 */
#include "engine/physics/fracture/Fracture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::ExplosionState;
using engine::Fracture;
using engine::GameObject;
using engine::Vec3;

struct Report {
    float elapsed;
    ExplosionState state;
};

// Hears its explosion through a member handler, as a barrier does.
class ExplosionListener : public engine::Component {
    ENGINE_COMPONENT(ExplosionListener)
public:
    // Not owned, and must be set before the explosion, because OnExploded writes through it
    // unchecked. Keeping the list outside the component lets a test read it after the component
    // has been destroyed.
    std::vector<Report>* reports = nullptr;
    void OnExploded(float elapsed, ExplosionState state) { reports->push_back({elapsed, state}); }
};

class FractureTest : public PhysicsTest {
protected:
    // Gives the collider and the visible box the same size, so the fragments can be compared with
    // either.
    static GameObject& Crate(const std::string& name, const Vec3& position, const Vec3& size) {
        auto& go = Box(name, position, size);
        go.AddComponent<engine::MeshRenderer>().SetShape("box", size);
        return go;
    }
    // Finds every Rigidbody in the scene. That equals the fragments only while the tests here give
    // no Rigidbody to their own objects.
    static std::vector<engine::Rigidbody*> Fragments() {
        return engine::SceneManager::FindObjectsOfType<engine::Rigidbody>();
    }
    // Without force the fragments start at rest and just fall. The setting stays on the shared
    // instance, so a test that wants a blast has to set its own force.
    static Fracture& Quiet() {
        Fracture& fracture = Fracture::Instance();
        fracture.SetForce(0);
        return fracture;
    }
};

TEST_F(FractureTest, FragmentsAreRigidBodiesThatFallWhereTheObjectWas) {
    auto& crate = Crate("Crate", {0, 10, 0}, {2, 1, 1});
    crate.GetComponent<engine::MeshRenderer>()->GetMaterial().SetColor({1, 0, 0, 1});
    // Set before the explosion, because the fragments take over the object's layer, as they do its
    // colour.
    crate.SetLayer(engine::Layers::NameToLayer("Civil"));
    Fracture& fracture = Quiet();
    fracture.SetFragmentCount(6);
    fracture.Explode(crate);

    const auto fragments = Fragments();
    ASSERT_GE(fragments.size(), 2u);
    // The fragment count is a limit, not a promise, so fewer pieces are accepted as long as there
    // are at least two.
    EXPECT_LE(fragments.size(), 6u);
    // The crate has made way for its pieces.
    EXPECT_FALSE(crate.GetComponent<engine::MeshRenderer>()->Enabled());
    EXPECT_FALSE(crate.GetComponent<engine::BoxCollider>()->Enabled());
    std::vector<float> startHeights;
    for (engine::Rigidbody* body : fragments) {
        GameObject& piece = body->GetGameObject();
        EXPECT_EQ(piece.Name(), "Crate Fragment");
        EXPECT_EQ(piece.Layer(), crate.Layer());
        EXPECT_FALSE(body->IsKinematic());
        auto* collider = piece.GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        // Four points are the fewest that can enclose a volume.
        EXPECT_GE(collider->Points().size(), 4u);
        auto* look = piece.GetComponent<engine::MeshRenderer>();
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->GetMesh(), nullptr);
        EXPECT_EQ(look->SharedMaterial().GetColor(), (engine::Color{1, 0, 0, 1}));
        // Within the crate's box.
        const engine::Bounds b = look->WorldBounds();
        // Centre and half sizes: the crate of 2 by 1 by 1 gives 1, 0.5 and 0.5, with 0.001 added
        // for rounding.
        const engine::Bounds crate{{0, 10, 0}, {1.001f, 0.501f, 0.501f}};
        EXPECT_TRUE(crate.Contains(b.Min()));
        EXPECT_TRUE(crate.Contains(b.Max()));
        startHeights.push_back(body->GetTransform().Position().y);
    }

    // The body pointers are used again after this second, so the fragment lifetime in force has to
    // be longer than that.
    StepSeconds(1);
    for (size_t i = 0; i < fragments.size(); ++i) {
        SCOPED_TRACE(i);
        // Half g t squared: they fall freely, without the crate holding them up.
        EXPECT_NEAR(startHeights[i] - fragments[i]->GetTransform().Position().y, 4.9f, 0.6f);
        // A second of free fall gives about 9.8 downwards; a piece held up by the crate or by its
        // neighbours would be slower.
        EXPECT_LT(fragments[i]->Velocity().y, -8);
    }
}

TEST_F(FractureTest, FragmentsFlyOutFromTheCentreAndUp) {
    auto& crate = Crate("Crate", {0, 1, 0}, {3, 2, 3});
    Fracture& fracture = Fracture::Instance();
    fracture.SetForce(5);
    fracture.Explode(crate);
    // The crate is centred at y 1 and is 2 high, so the blast starts at its base. Every piece then
    // lies above that point and gets an upward push.
    const Vec3 blastFrom{0, 0, 0};  // the centre lowered by half the height
    for (engine::Rigidbody* body : Fragments()) {
        const Vec3 away = engine::math::Normalized(body->WorldCenterOfMass() - blastFrom);
        // Read before any step, so gravity has not yet bent the velocity away from the blast
        // direction.
        const Vec3 v = body->Velocity();
        EXPECT_GT(engine::math::Magnitude(v), 0.5f);
        // A cosine above 0.99 allows about 8 degrees between the velocity and the line from the
        // blast.
        EXPECT_GT(glm::dot(engine::math::Normalized(v), away), 0.99f);
        EXPECT_GT(v.y, 0);
    }
}

TEST_F(FractureTest, CallbackHearsTheStartAndThenTheFinishOnceTheFragmentsAreDone) {
    auto& crate = Crate("Crate", {0, 3, 0}, {1, 1, 1});
    Fracture& fracture = Quiet();
    fracture.SetFragmentLifetime(2);
    std::vector<Report> reports;
    fracture.Explode(crate, [&](float elapsed, ExplosionState state) {
        reports.push_back({elapsed, state});
    });
    // The start is reported from within Explode, before any frame has run, with an elapsed time of
    // 0.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].state, ExplosionState::Started);
    EXPECT_EQ(reports[0].elapsed, 0);

    StepSeconds(1.9f);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(Fragments().empty());
    int frames = 0;
    // Steps one frame at a time to catch the frame of the finish; the limit of 30 keeps the loop
    // from running for ever if the finish never comes.
    while (reports.size() == 1 && frames++ < 30)
        StepFrames(1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].state, ExplosionState::Finished);
    EXPECT_GE(reports[1].elapsed, 2);
    // The finish can only fall on a frame, so it may come a little after the lifetime, here by
    // less than two frames.
    EXPECT_LT(reports[1].elapsed, 2 + 2 * kFrame);
    // Gone at the end of that frame; nothing more is reported.
    EXPECT_TRUE(Fragments().empty());
    StepSeconds(3);
    EXPECT_EQ(reports.size(), 2u);
}

// Both objects explode with their own listener as the owner, and then one of them is destroyed.
// Its start was already reported inside Explode, which leaves one report for it against two for
// the owner that lived.
TEST_F(FractureTest, OwnerThatDiedMissesTheFinish) {
    std::vector<Report> heard, missed;
    auto& kept = Crate("Kept", {-5, 3, 0}, {1, 1, 1});
    auto& lost = Crate("Lost", {5, 3, 0}, {1, 1, 1});
    auto& keeper = kept.AddComponent<ExplosionListener>();
    auto& loser = lost.AddComponent<ExplosionListener>();
    keeper.reports = &heard;
    loser.reports = &missed;
    Fracture& fracture = Quiet();
    fracture.Explode(kept, &keeper, &ExplosionListener::OnExploded);
    fracture.Explode(lost, &loser, &ExplosionListener::OnExploded);
    engine::Destroy(lost);
    StepSeconds(fracture.FragmentLifetime() + 0.1f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].state, ExplosionState::Finished);
    EXPECT_EQ(missed.size(), 1u);  // the start only
}

// Breaking the parent reaches its children, but only those whose renderer is enabled. Solid
// colliders are switched off to make way for the pieces, while the trigger on the parent goes on
// working.
TEST_F(FractureTest, EveryVisibleRendererBreaksAndTriggersStay) {
    auto& barrier = GameObject::Create("Barrier");
    barrier.GetTransform().SetPosition({0, 4, 0});
    auto& zone = barrier.AddComponent<engine::BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize({6, 2, 2});
    auto& left = Crate("Left", {-2, 4, 0}, {1, 1, 1});
    auto& right = Crate("Right", {2, 4, 0}, {1, 1, 1});
    auto& hidden = Crate("Hidden", {0, 4, 0}, {1, 1, 1});
    for (GameObject* part : {&left, &right, &hidden})
        part->GetTransform().SetParent(&barrier.GetTransform());
    hidden.GetComponent<engine::MeshRenderer>()->SetEnabled(false);

    Quiet().Explode(barrier);
    int fromLeft = 0, fromRight = 0;
    for (engine::Rigidbody* body : Fragments()) {
        const std::string& name = body->GetGameObject().Name();
        // Fragments are named after the part they came from and not after the barrier, which lets
        // the pieces be counted for each side.
        fromLeft += name == "Left Fragment";
        fromRight += name == "Right Fragment";
        EXPECT_NE(name, "Hidden Fragment");
    }
    EXPECT_GE(fromLeft, 2);
    EXPECT_GE(fromRight, 2);
    EXPECT_TRUE(zone.Enabled());
    EXPECT_FALSE(left.GetComponent<engine::BoxCollider>()->Enabled());
}

// The second call finds the crate already broken, so the number of bodies must stay the same, yet
// its callback still has to hear a finish of its own.
TEST_F(FractureTest, BrokenObjectAskedAgainMakesNoNewFragmentsAndFinishesAgain) {
    auto& crate = Crate("Crate", {0, 3, 0}, {1, 1, 1});
    Fracture& fracture = Quiet();
    std::vector<ExplosionState> states;
    auto hear = [&](float, ExplosionState s) { states.push_back(s); };
    fracture.Explode(crate, hear);
    const size_t fragments = Fragments().size();
    StepFrames(1);
    fracture.Explode(crate, hear);
    EXPECT_EQ(Fragments().size(), fragments);
    // The wait starts after the second call, so it covers the lifetime of both explosions.
    StepSeconds(fracture.FragmentLifetime() + 0.1f);
    EXPECT_EQ(std::count(states.begin(), states.end(), ExplosionState::Finished), 2);
}

// The first call creates an object named Fracture, and later calls return the same one. A
// component placed in the scene afterwards takes over from it, so settings made on the earlier
// instance no longer apply to what Instance returns.
TEST_F(FractureTest, InstanceIsTheSceneOneOrMadeWhenMissing) {
    Fracture& made = Fracture::Instance();
    EXPECT_EQ(made.GetGameObject().Name(), "Fracture");
    EXPECT_EQ(&Fracture::Instance(), &made);
    auto& placed = GameObject::Create("Effects").AddComponent<Fracture>();
    EXPECT_EQ(&Fracture::Instance(), &placed);
}

// With no renderer there is nothing to break and no fragment to wait for, but a caller that relies
// on the finish must still get it, once and after the start.
TEST_F(FractureTest, ObjectWithNothingToBreakStillFinishes) {
    auto& empty = GameObject::Create("Empty");
    Fracture& fracture = Quiet();
    std::vector<ExplosionState> states;
    fracture.Explode(empty, [&](float, ExplosionState s) { states.push_back(s); });
    StepSeconds(fracture.FragmentLifetime() + 0.1f);
    EXPECT_TRUE(Fragments().empty());
    EXPECT_EQ(states,
              (std::vector<ExplosionState>{ExplosionState::Started, ExplosionState::Finished}));
}

}  // namespace
