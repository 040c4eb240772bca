/*
 * Checks the short-lived visual effects, the dust emitter and the two components that follow the
 * main camera. The spawner tests load a small scene from text, ask Particles::Instance() for
 * effects, and then look for active clones among the scene roots, since the spawner hands nothing
 * back. The other tests build their objects in code and step frames so that the components can
 * act. Instances are shared state with opposite rules: the newest Particles takes over, while the
 * first DustParticle stays until it is destroyed.
 */
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/world/BillbordLabel.h"
#include "game/world/DustParticle.h"
#include "game/world/InteractiveWorldCanvas.h"
#include "game/world/Particles.h"
#include "tests/game/core/CodeScenes.h"
#include "tests/support/TestWorld.h"

namespace {

// Leaves room for float rounding, since the compared points and directions have been through
// rotations and scales.
constexpr float kVecTolerance = 1e-4f;

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kVecTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kVecTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kVecTolerance) << what;
}

// A spawner wired to the six effect templates of the game.
constexpr const char* kSpawnerScene = R"({"objects": [{"name": "Particles", "components": [
    {"type": "Particles", "fields": {
        "_enemyMaceHit": {"template": "Prefabs/Effects/EnemyMaceHit"},
        "_enemyMaceDie": {"template": "Prefabs/Effects/EnemyMaceDie"},
        "_enemyBlob": {"template": "Prefabs/Effects/EnemyBlob"},
        "_explosion": {"template": "Prefabs/Effects/Explosion"},
        "_bulletImpact": {"template": "Prefabs/Effects/BulletImpact"},
        "_bulletBloodImpact": {"template": "Prefabs/Effects/BulletBloodImpact"}}}]}]})";

class EffectsTest : public TestWorld {
protected:
    void OpenSpawnerScene() {
        CodeScenes::Use(runtime, 1, 0, [](int, engine::Scene& scene) {
            std::string error;
            // The loader's own message is attached, so a mistake in the scene text shows up here
            // and not as a missing instance later.
            EXPECT_TRUE(engine::SceneLoader::LoadText(kSpawnerScene, "tests/effects", scene, error))
                << error;
        });
    }
    // The live copies of the effect named `name`.
    static std::vector<engine::GameObject*> Effects(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (const auto& root : engine::SceneManager::ActiveScene().Roots()) {
            // The active check leaves out copies that are switched off but still exist, so an
            // effect waiting to be reused does not count as live.
            if (root->Name() == name + "(Clone)" && root->ActiveSelf())
                found.push_back(root.get());
        }
        return found;
    }
};

TEST_F(EffectsTest, EffectsPointAlongTheDirectionWithUpKeptUp) {
    OpenSpawnerScene();
    const engine::Vec3 point{1, 2, 3};
    // A level direction, halfway between x and z. Turning to it with up kept up leaves the right
    // axis level too, which is what the roll check below reads.
    const engine::Vec3 normal = engine::math::Normalized(engine::Vec3{1, 0, 1});
    Particles::Instance()->BulletImpact(point, normal);
    // A zero vector has no heading to turn to; the effect is expected to keep the default forward.
    Particles::Instance()->EnemyMaceHit(point, engine::Vec3{0});
    Particles::Instance()->EnemyBlob(point);
    Particles::Instance()->Explosion(point);

    auto impacts = Effects("BulletImpact");
    ASSERT_EQ(impacts.size(), 1u);
    ExpectNear(impacts[0]->GetTransform().Position(), point, "impact position");
    ExpectNear(impacts[0]->GetTransform().Forward(), normal, "impact forward");
    EXPECT_NEAR(impacts[0]->GetTransform().Right().y, 0, kVecTolerance) << "no roll";

    auto hits = Effects("EnemyMaceHit");
    ASSERT_EQ(hits.size(), 1u);
    ExpectNear(hits[0]->GetTransform().Forward(), engine::math::kForward, "zero direction");

    auto blobs = Effects("EnemyBlob");
    ASSERT_EQ(blobs.size(), 1u);
    // Only forward is compared: when an effect points straight up, the world's up no longer
    // settles its roll.
    ExpectNear(blobs[0]->GetTransform().Forward(), engine::math::kUp, "blob points up");

    auto explosions = Effects("Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    ExpectNear(explosions[0]->GetTransform().Forward(), engine::math::kForward, "unrotated");
}

TEST_F(EffectsTest, EveryEffectIsGoneAfterItsTimeAndBlobsAreReused) {
    OpenSpawnerScene();
    Particles& spawner = *Particles::Instance();
    const engine::Vec3 point{0, 1, 0};
    const engine::Vec3 direction{0, 0, 1};
    spawner.EnemyMaceHit(point, direction);
    spawner.EnemyMaceDie(point, direction);
    spawner.Explosion(point);
    spawner.BulletImpact(point, direction);
    // Same point and direction as the call before, so the count of two shows that identical
    // requests get a copy each.
    spawner.BulletImpact(point, direction);
    spawner.BulletBloodImpact(point, direction);
    spawner.EnemyBlob(point);
    EXPECT_EQ(Effects("BulletImpact").size(), 2u) << "nothing is merged";

    // Held through a Ref so that the test can ask later whether the object still exists.
    engine::Ref<engine::GameObject> blob = Effects("EnemyBlob").front();
    // StepSeconds rounds up to whole frames, and the extra 0.1 s adds about six frames at 1/60 s,
    // so the check does not fall on the very frame in which an effect ends.
    StepSeconds(Particles::kImpactLifetime + 0.1f);
    for (const char* name : {"EnemyMaceHit", "EnemyMaceDie", "Explosion", "BulletImpact",
                             "BulletBloodImpact", "EnemyBlob"})
        EXPECT_TRUE(Effects(name).empty()) << name;
    ASSERT_TRUE(blob) << "handed back to the pool, not destroyed";

    spawner.EnemyBlob(point);
    // Comparing the object itself proves the reuse; a count of one would also fit a fresh copy.
    EXPECT_EQ(Effects("EnemyBlob").front(), blob.Get());
}

TEST_F(EffectsTest, LastSpawnerCreatedTakesTheRequests) {
    OpenSpawnerScene();
    auto& second = engine::GameObject::Create("Second");
    auto& spawner = second.AddComponent<Particles>();
    // The scene's own spawner still exists here, so this shows the newer one replacing it.
    EXPECT_EQ(Particles::Instance(), &spawner);
}

TEST_F(EffectsTest, FirstDustEmitterStaysInstanceUntilDestroyed) {
    auto& first = engine::GameObject::Create("Dust 1");
    first.AddComponent<engine::ParticleSystem>();
    auto& firstDust = first.AddComponent<DustParticle>();
    auto& second = engine::GameObject::Create("Dust 2");
    second.AddComponent<engine::ParticleSystem>();
    second.AddComponent<DustParticle>();
    // Unlike Particles, a later emitter does not take over.
    EXPECT_EQ(DustParticle::Instance(), &firstDust);

    engine::Destroy(first);
    // Destruction is completed by stepping a frame, so the instance is read only after that.
    StepFrames(1);
    // The second emitter is still alive but does not move up into the empty place; only an emitter
    // created afterwards, like the third, claims it.
    EXPECT_EQ(DustParticle::Instance(), nullptr);
    auto& third = engine::GameObject::Create("Dust 3");
    third.AddComponent<engine::ParticleSystem>();
    auto& thirdDust = third.AddComponent<DustParticle>();
    EXPECT_EQ(DustParticle::Instance(), &thirdDust);
}

// Runs the same test once per simulation space, on top of the effect helpers.
class DustEmitSpace : public EffectsTest,
                      public ::testing::WithParamInterface<engine::ParticleSpace> {};

TEST_P(DustEmitSpace, EmitsOneParticleAtTheWorldPoint) {
    auto& frame = engine::GameObject::Create("Frame");
    // Frame and emitter are both moved, turned and scaled, so the world, local and custom
    // coordinates of a point all differ. A point stored without conversion to the chosen space
    // would land somewhere else.
    frame.GetTransform().SetPositionAndRotation({-3, 1, 2}, engine::math::Euler({0, 30, 10}));
    frame.GetTransform().SetLocalScale({2, 2, 2});
    auto& emitter = engine::GameObject::Create("Dust");
    emitter.GetTransform().SetPositionAndRotation({5, 0, -1}, engine::math::Euler({20, 90, 0}));
    emitter.GetTransform().SetLocalScale({0.5f, 3, 1});
    auto& system = emitter.AddComponent<engine::ParticleSystem>();
    // Keeps the system from emitting by itself, so the one particle counted below comes from
    // Emmit.
    system.Settings().playOnAwake = false;
    system.Settings().simulationSpace = GetParam();
    // Set in all three runs, though only the Custom run selects it.
    system.Settings().customSimulationSpace = frame.GetTransform();
    auto& dust = emitter.AddComponent<DustParticle>();
    StepFrames(1);

    const engine::Vec3 point{4, 2, 7};
    dust.Emmit(point);
    ASSERT_EQ(system.ParticleCount(), 1);
    // WorldPosition turns the stored position back into world coordinates, so one comparison
    // serves all three spaces. No frame passes after Emmit, so the particle has not moved yet.
    ExpectNear(system.WorldPosition(system.Particles()[0]), point, "particle");
}

INSTANTIATE_TEST_SUITE_P(Spaces, DustEmitSpace,
                         ::testing::Values(engine::ParticleSpace::World,
                                           engine::ParticleSpace::Local,
                                           engine::ParticleSpace::Custom));

engine::Camera& MainCamera(engine::Vec3 position, engine::Vec3 euler) {
    auto& go = engine::GameObject::Create("Camera");
    // Tagged before the component is added, so the camera already counts as the main one when it
    // appears.
    go.SetTag(engine::Camera::kMainCameraTag);
    go.GetTransform().SetPositionAndRotation(position, engine::math::Euler(euler));
    return go.AddComponent<engine::Camera>();
}

TEST_F(EffectsTest, BillboardFacesAwayFromTheCameraAfterItMoves) {
    engine::Camera& camera = MainCamera({0, 5, -10}, {20, 0, 0});
    auto& label = engine::GameObject::Create("Label");
    label.GetTransform().SetPosition({3, 0, 4});
    label.AddComponent<BillbordLabel>();
    StepFrames(1);
    // Moved after the label has already turned once, so a label that turned only in its first
    // frame would fail.
    camera.GetTransform().SetPosition({-6, 2, 8});
    StepFrames(1);

    // Points from the camera to the label, not back at it: (3, 0, 4) - (-6, 2, 8) = (9, -2, -4),
    // about (0.90, -0.20, -0.40) once normalized.
    engine::Vec3 away = engine::math::Normalized(label.GetTransform().Position() -
                                                 camera.GetTransform().Position());
    ExpectNear(label.GetTransform().Forward(), away, "forward");
    EXPECT_GT(label.GetTransform().Up().y, 0) << "stays upright";
}

TEST_F(EffectsTest, WorldCanvasTakesTheMainCameraAndItsRotationOnce) {
    engine::Camera& camera = MainCamera({0, 8, -6}, {40, 15, 0});
    auto& panel = engine::GameObject::Create("Panel");
    auto& canvas = panel.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    panel.AddComponent<InteractiveWorldCanvas>();
    StepFrames(1);
    EXPECT_EQ(canvas.WorldCamera(), &camera);
    // Kept as a copy, because the panel is compared with it after the camera has turned.
    const engine::Quat turned = panel.GetTransform().Rotation();
    EXPECT_LT(engine::math::Angle(turned, camera.GetTransform().Rotation()), 0.01f);

    // A large turn away from the first pose; a panel that still followed the camera would no
    // longer match `turned`.
    camera.GetTransform().SetEulerAngles({0, 90, 0});
    StepFrames(1);
    EXPECT_LT(engine::math::Angle(panel.GetTransform().Rotation(), turned), 0.01f);
}

}  // namespace
