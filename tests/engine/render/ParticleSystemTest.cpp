/*
 * Steps a simulated world by fixed frames, sixty to the second at time scale 1, and compares
 * particle counts, positions, velocities and colours with values worked out by hand. The fixture
 * hands each test a silent emitter with motionless particles and a fixed lifetime, and the test
 * then changes the settings in place, so what it sees comes from what it set. Particles arrive by
 * two routes: rate and bursts, which need a playing system and passing time, and a manual Emit,
 * whose particles can be read at once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::ParticleSpace;
using engine::ParticleStopAction;
using engine::ParticleSystem;
using engine::Ref;
using engine::Vec3;

namespace {

class Particles : public TestWorld {
protected:
    // An emitter with no emission of its own unless a test adds some.
    ParticleSystem& Emitter(bool playOnAwake = true) {
        // The object is inactive while the component is added and configured, so activation at the
        // end already finds playOnAwake and the zero rate. On an active object the system could
        // start with its default settings first.
        GameObject& go = GameObject::Create("Effect");
        go.SetActive(false);
        auto& ps = go.AddComponent<ParticleSystem>();
        auto& s = ps.Settings();
        s.playOnAwake = playOnAwake;
        s.rateOverTime = 0;
        // Both ends of the range are equal, so each particle lives exactly 1 s and the tests can
        // tell in which step it dies.
        s.startLifetime = {1, 1};
        s.startSpeed = {0, 0};
        go.SetActive(true);
        return ps;
    }
};

TEST_F(Particles, BurstsFireOncePerCycleAndParticlesDieAtTheirLifetime) {
    ParticleSystem& ps = Emitter(false);
    auto& s = ps.Settings();
    s.duration = 2;
    // Each entry is a time in the cycle and a count: 10 particles at 0 s, 5 at 1 s. Looping is
    // left at its default, and the last check depends on that default being on.
    s.bursts = {{0, 10}, {1, 5}};
    ps.Play();
    StepFrames(1);
    EXPECT_EQ(ps.ParticleCount(), 10);
    StepSeconds(1.2f);  // the first burst has died, the second fired at 1 s
    EXPECT_EQ(ps.ParticleCount(), 5);
    StepSeconds(1.0f);  // a new cycle at 2 s: the time-0 burst again; the 1 s one has died
    EXPECT_EQ(ps.ParticleCount(), 10);
}

TEST_F(Particles, RateOverTimeEmitsThatManyPerSecond) {
    ParticleSystem& ps = Emitter();
    ps.Settings().rateOverTime = 30;
    // Ten seconds outlasts the run, so no particle dies and the count equals the number emitted.
    ps.Settings().startLifetime = {10, 10};
    StepFrames(60);
    // At 30 per second each frame is worth half a particle, so rounding may shift the total by
    // one.
    EXPECT_NEAR(ps.ParticleCount(), 30, 1);
}

TEST_F(Particles, EmitRespectsMaxParticlesAndStopEndsEmissionOnly) {
    ParticleSystem& ps = Emitter();
    ps.Settings().maxParticles = 4;
    ps.Settings().rateOverTime = 100;
    // Asking for 10 with a limit of 4 fills the system to the limit and drops the rest.
    ps.Emit(10);
    EXPECT_EQ(ps.ParticleCount(), 4);
    ps.Settings().maxParticles = 1000;
    ps.Clear();
    ps.Stop();
    ps.Emit(3);  // emitting by hand still works on a stopped system
    // If the stopped system still emitted, 100 per second would add about 16 particles in these 10
    // frames.
    StepFrames(10);
    EXPECT_EQ(ps.ParticleCount(), 3);
    EXPECT_FALSE(ps.IsPlaying());
    // A stopped system counts as alive until its last particle has died, which the next second
    // brings about.
    EXPECT_TRUE(ps.IsAlive());
    StepSeconds(1.0f);
    EXPECT_FALSE(ps.IsAlive());
}

// One row of the table: how the system comes to stop, if it does, and whether its object should be
// gone afterwards.
struct StopCase {
    const char* name;
    bool looping;
    bool callStop;
    ParticleStopAction action;
    bool destroyed;
};

class StopActions : public Particles, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopActions, DestroyComesAfterTheStopAndTheLastParticle) {
    const StopCase& c = GetParam();
    ParticleSystem& ps = Emitter(false);
    auto& s = ps.Settings();
    s.looping = c.looping;
    // With a 0.5 s duration the non-looping row stops by itself well before its burst particles
    // die at 1 s.
    s.duration = 0.5f;
    s.bursts = {{0, 3}};
    s.stopAction = c.action;
    // Turns false once the object is destroyed. In the destroying rows ps no longer refers to a
    // live component after the last step, so only this may be tested there.
    Ref<GameObject> object = ps.GetGameObject();
    ps.Play();
    StepFrames(2);
    if (c.callStop)
        ps.Stop();
    StepSeconds(0.8f);  // stopped, but the particles (1 s) still live
    // An assertion that ends the test, because the next line reads ps and needs the object to
    // exist.
    ASSERT_TRUE(object);
    EXPECT_GT(ps.ParticleCount(), 0);
    // Brings the total to about 1.33 s, past the death of the burst at 1 s. The looping row has
    // started new bursts by then and keeps its object.
    StepSeconds(0.5f);
    EXPECT_EQ(!object, c.destroyed);
}

// The generator turns each row's name into part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StopActions,
    ::testing::Values(StopCase{"StopCalled", true, true, ParticleStopAction::Destroy, true},
                      StopCase{"DurationEnded", false, false, ParticleStopAction::Destroy, true},
                      StopCase{"LoopingNeverStops", true, false, ParticleStopAction::Destroy,
                               false},
                      StopCase{"NoAction", false, true, ParticleStopAction::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, EmitAtAPositionInEachSimulationSpace) {
    ParticleSystem& ps = Emitter();
    GameObject& frame = GameObject::Create("Frame");
    // The frame has an offset, a rotation and a scale, so leaving out any one of them in the
    // conversion would move the particle visibly.
    frame.GetTransform().SetPosition({10, 0, 0});
    frame.GetTransform().SetEulerAngles({0, 90, 0});
    frame.GetTransform().SetLocalScale({2, 2, 2});
    ps.GetTransform().SetPosition({0, 5, 0});
    const Vec3 world{1, 2, 3};

    ps.Settings().simulationSpace = ParticleSpace::World;
    ps.Emit({.position = world}, 1);
    // World space needs no conversion, so exact equality holds here; the other two spaces go
    // through a transform and back and need a tolerance.
    EXPECT_EQ(ps.WorldPosition(ps.Particles()[0]), world);

    ps.Clear();
    ps.Settings().simulationSpace = ParticleSpace::Local;
    // Emit takes the position in the simulation space, so the world point is first converted into
    // the emitter's own space.
    ps.Emit({.position = ps.GetTransform().InverseTransformPoint(world)}, 1);
    EXPECT_NEAR(glm::distance(ps.WorldPosition(ps.Particles()[0]), world), 0, 1e-4f);

    ps.Clear();
    ps.Settings().simulationSpace = ParticleSpace::Custom;
    ps.Settings().customSimulationSpace = frame.GetTransform();
    ps.Emit({.position = frame.GetTransform().InverseTransformPoint(world)}, 1);
    EXPECT_NEAR(glm::distance(ps.WorldPosition(ps.Particles()[0]), world), 0, 1e-4f);
    // Local particles move with their frame.
    frame.GetTransform().Translate({0, 1, 0});
    EXPECT_NEAR(ps.WorldPosition(ps.Particles()[0]).y, world.y + 1, 1e-4f);
}

TEST_F(Particles, GravityColourAndSizeChangeOverLife) {
    ParticleSystem& ps = Emitter();
    auto& s = ps.Settings();
    s.simulationSpace = ParticleSpace::World;
    s.gravityModifier = 1;
    // One second is half of this lifetime, so size, green and alpha, each going from 1 to 0,
    // should all read 0.5.
    s.startLifetime = {2, 2};
    s.startSize = {1, 1};
    s.sizeOverLife = {1, 0};
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 0, 0, 0};
    ps.Emit({.position = Vec3(0)}, 1);
    StepSeconds(1.0f);
    const engine::Particle& p = ps.Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.1f);
    // Falling for 1 s covers about 4.9 units; the looser bound leaves room for the error of
    // stepwise integration.
    EXPECT_LT(p.position.y, -4.0f);
    EXPECT_NEAR(ps.CurrentSize(p), 0.5f, 0.02f);
    EXPECT_NEAR(ps.CurrentColor(p).g, 0.5f, 0.02f);
    EXPECT_NEAR(ps.CurrentColor(p).a, 0.5f, 0.02f);
}

TEST_F(Particles, ShapesStartParticlesWhereTheySay) {
    ParticleSystem& ps = Emitter();
    auto& s = ps.Settings();
    s.simulationSpace = ParticleSpace::World;
    s.startSpeed = {1, 1};
    s.shapeRadius = 0.5f;
    s.shape = engine::ParticleShape::Sphere;
    // Fifty samples, since start points and directions vary and a single particle would prove
    // little.
    ps.Emit(50);
    for (const auto& p : ps.Particles()) {
        EXPECT_LE(glm::length(p.position), 0.5f + 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
    }
    ps.Clear();
    s.shape = engine::ParticleShape::Cone;
    s.shapeAngle = 25;
    ps.GetTransform().SetEulerAngles({-90, 0, 0});  // +Z turned to point up
    ps.Emit(50);
    for (const auto& p : ps.Particles()) {
        // A unit velocity at most 25 degrees from straight up has a y part of at least cos 25,
        // about 0.906.
        EXPECT_GE(p.velocity.y, std::cos(glm::radians(25.0f)) - 1e-3f);
        EXPECT_NEAR(p.position.y, 0, 1e-4f);  // on the disc
    }
}

TEST_F(Particles, DeactivationClearsAndActivationPlaysAgain) {
    ParticleSystem& ps = Emitter();
    ps.Emit(5);
    // Stopped first, so that playing at the end can only come from the reactivation, with
    // playOnAwake left on.
    ps.Stop();
    ps.GetGameObject().SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0);
    ps.GetGameObject().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(Particles, FrozenWhileTimeScaleIsZero) {
    ParticleSystem& ps = Emitter();
    ps.Settings().rateOverTime = 60;
    engine::Time::SetTimeScale(0);
    // At normal speed these 30 frames would emit about 30 particles.
    StepFrames(30);
    EXPECT_EQ(ps.ParticleCount(), 0);
    // The time scale is a static setting, so it is put back rather than left at zero.
    engine::Time::SetTimeScale(1);
}

}  // namespace
