// Dismemberment, ragdolls, the grey-out at death and colour overrides.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/DeadColors.h"
#include "game/enemies/EnemyCutPart.h"
#include "game/enemies/EnemyCutting.h"
#include "game/enemies/Ragdoll.h"
#include "game/world/Explosion.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace {

// Both overrides must match exactly, so a renderer with only one of the two colours written does
// not count as grey.
bool IsGrey(const engine::Renderer& renderer) {
    const auto& block = renderer.PropertyBlock();
    return block.GetColor("_Color") == DeadColors::kColor &&
           block.GetColor("_OutlineColor") == DeadColors::kOutline;
}

class BodyEffectsTest : public EnemyWorld {
protected:
    // Walks the scene's root objects only, so a piece still parented under its enemy is not found;
    // finding it here is what shows that it was detached. The pointers are borrowed from the scene
    // and go stale once the pieces are destroyed, so search again after stepping time.
    std::vector<engine::GameObject*> RootsNamed(std::string_view suffix) {
        std::vector<engine::GameObject*> found;
        for (const auto& root : runtime.ActiveScene().Roots()) {
            if (root->Name().ends_with(suffix))
                found.push_back(root.get());
        }
        return found;
    }
};

TEST_F(BodyEffectsTest, ACutEnemyHidesItsBodyAndThrowsGreyPiecesThatVanish) {
    LoadRaid(EnemyAt("Enemy", {0, 0, 10}));
    Enemy& enemy = EnemyNamed("Enemy");
    auto& cutting = *enemy.GetComponent<EnemyCutting>();
    ASSERT_TRUE(cutting.EnableCutting());
    EXPECT_EQ(cutting.PartCount(), 6u);
    // The path lookup works only before the cut. Afterwards the pieces are roots of their own and
    // must be found through RootsNamed.
    EXPECT_FALSE(Find("Enemy/Model/Pieces/Head Piece").ActiveSelf()) << "hidden while alive";

    enemy.BulletHit(100, {0, 0, 1});
    EXPECT_FALSE(Find("Enemy/Model/Body").ActiveSelf());
    EXPECT_FALSE(enemy.GetComponent<engine::Collider>()->Enabled());
    auto pieces = RootsNamed(" Piece");
    ASSERT_EQ(pieces.size(), 6u) << "detached from the body";
    for (auto* piece : pieces) {
        EXPECT_TRUE(piece->ActiveSelf());
        EXPECT_TRUE(IsGrey(*piece->GetComponentInChildren<engine::MeshRenderer>()));
    }
    // A copy of the position taken before any stepping, so the distance below measures how far the
    // piece really flew.
    const engine::Vec3 start = pieces.front()->GetTransform().Position();
    StepSeconds(0.3f);
    EXPECT_GT(engine::math::Distance(pieces.front()->GetTransform().Position(), start), 0.3f)
        << "thrown off";
    // Together with the 0.3 s above this makes 1.9 s, just short of the 2 s before which no piece
    // may go. The next step brings the total to 3.1 s, just past the 3 s by which all must be
    // gone.
    StepSeconds(1.6f);
    EXPECT_EQ(RootsNamed(" Piece").size(), 6u) << "none before 2 s";
    StepSeconds(1.2f);
    EXPECT_TRUE(RootsNamed(" Piece").empty()) << "all gone by 3 s";
    EXPECT_TRUE(Find("Enemy").ActiveSelf()) << "the body stays";
}

TEST_F(BodyEffectsTest, CuttingWithoutPiecesOnlyLosesTheBodyMesh) {
    // The cutting has a mesh container and no piece children, so hiding Body is all it can do at
    // death.
    LoadRaid(R"({"name": "E", "position": [0, 0, 10], "components": [
      {"type": "Enemy"}, {"type": "CapsuleCollider"},
      {"type": "EnemyCutting", "fields": {"_meshContainer": {"ref": "E/Body"}, "_enableCutting": true}}],
     "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}]})");
    EnemyNamed("E").BulletHit(1, {0, 0, 1});
    EXPECT_FALSE(Find("E/Body").ActiveSelf());
    EXPECT_TRUE(EnemyNamed("E").IsDead());
    // The enemy has no ragdoll here, so this also shows that a cutting alone is enough to keep
    // that message out of the log.
    EXPECT_FALSE(LogHas("neither cutting nor a ragdoll"));
}

TEST_F(BodyEffectsTest, ARagdollIsKinematicWhileAliveAndFallsLimpAndGreyAtDeath) {
    LoadRaid(EnemyAt("Boss", {0, 0, 10}, "", "Prefabs/Enemies/Boss"));
    Enemy& boss = EnemyNamed("Boss");
    auto& ragdoll = *boss.GetComponent<Ragdoll>();
    // Bodies and colliders are collected once, before the hit, so the same objects are compared
    // alive and dead.
    auto bodies = boss.GetComponentsInChildren<engine::Rigidbody>();
    auto colliders = boss.GetComponentsInChildren<engine::Collider>();
    ASSERT_EQ(ragdoll.BodyCount(), bodies.size());
    for (auto* body : bodies)
        EXPECT_TRUE(body->IsKinematic());
    // Relies on index 0 being the boss's own collider and the rest belonging to its bones. Alive,
    // only the first is on; after death the loop below expects exactly the reverse.
    for (size_t i = 0; i < colliders.size(); ++i)
        EXPECT_EQ(colliders[i]->Enabled(), i == 0) << i;

    // The direction has length 1, about (0, -0.71, 0.71): down and away from the leader at the
    // origin.
    boss.BulletHit(1000, engine::math::Normalized(engine::Vec3{0, -1, 1}));
    EXPECT_TRUE(ragdoll.IsPhysical());
    for (auto* body : bodies)
        EXPECT_FALSE(body->IsKinematic());
    for (size_t i = 0; i < colliders.size(); ++i)
        EXPECT_EQ(colliders[i]->Enabled(), i != 0) << i;
    auto* animator = boss.GetComponentInChildren<engine::Animator>();
    // Both animation components must be off, or they could keep writing a pose over the bones that
    // physics now moves.
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(animator->GetComponent<engine::AnimatorPose>()->Enabled());
    for (auto* renderer : boss.GetComponentsInChildren<engine::MeshRenderer>())
        EXPECT_TRUE(IsGrey(*renderer)) << renderer->GetGameObject().Name();

    // The bones come to rest on the ground near where the boss stood.
    engine::Transform& torso = Find("Boss/Model/Torso").GetTransform();
    StepSeconds(4);
    EXPECT_LT(torso.Position().y, 1.2f);
    // The ground box is 1 high and centred at y = -0.5, so its top is at 0; a torso below that
    // would have sunk through the floor.
    EXPECT_GT(torso.Position().y, 0);
    EXPECT_LT(engine::math::Distance(torso.Position(), {0, 0, 10}), 8);
    EXPECT_LT(engine::math::Magnitude(torso.GetComponent<engine::Rigidbody>()->Velocity()), 0.5f);
}

// A dead enemy's bones are loose parts: a blast pushes them instead of hitting the enemy again.
TEST_F(BodyEffectsTest, ABlastPushesTheBonesOfADeadRagdoll) {
    LoadRaid(EnemyAt("Boss", {0, 0, 10}, "", "Prefabs/Enemies/Boss"));
    EnemyNamed("Boss").BulletHit(1000, engine::math::Normalized(engine::Vec3{0, -1, 1}));
    // Lets the fall die down first. With the torso slower than 0.5, the speed above 1 expected
    // later can only come from the blast.
    StepSeconds(4);
    engine::Transform& torso = Find("Boss/Model/Torso").GetTransform();
    auto* body = torso.GetComponent<engine::Rigidbody>();
    ASSERT_LT(engine::math::Magnitude(body->Velocity()), 0.5f);

    // The blast is centred one unit to the +x side of the torso, so the push has to show as a
    // negative x velocity.
    Explosion::Cast(torso.Position() + engine::Vec3{1, 0, 0}, 3, 20);
    StepFrames(2);
    EXPECT_LT(body->Velocity().x, -1) << "pushed away from the blast";
}

// A rig with only its own body has no bone to push: one error line, nothing indexed past.
TEST_F(BodyEffectsTest, ARagdollWithoutBonesReportsInsteadOfPushing) {
    // The only rigidbody sits on the enemy itself, with no children to supply a bone. The enemy
    // must still die when the push has no target.
    LoadRaid(R"({"name": "E", "position": [0, 0, 10], "components": [
      {"type": "Enemy"}, {"type": "Rigidbody"}, {"type": "CapsuleCollider"}, {"type": "Ragdoll"}]})");
    EnemyNamed("E").BulletHit(1, {0, 0, 1});
    EXPECT_TRUE(LogHas("Ragdoll on 'E' has no bone to push"));
    EXPECT_TRUE(EnemyNamed("E").IsDead());
}

// Cut pieces are not bones: a ragdoll beside a cutting keeps its hands off their bodies.
TEST_F(BodyEffectsTest, ARagdollLeavesCutPiecesAlone) {
    LoadRaid(R"({"name": "E", "position": [0, 0, 10], "components": [
      {"type": "Enemy"}, {"type": "Rigidbody"}, {"type": "CapsuleCollider"},
      {"type": "EnemyCutting", "fields": {"_enableCutting": false}}, {"type": "Ragdoll"}],
     "children": [
      {"name": "Bone", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
      {"name": "Piece", "components": [{"type": "EnemyCutPart"}, {"type": "Rigidbody"},
                                       {"type": "BoxCollider"}]}]})");
    auto& ragdoll = *Find("E").GetComponent<Ragdoll>();
    // The two are the enemy's own body and Bone. Piece also carries a rigidbody and a collider, so
    // counting it would give 3 in both checks.
    EXPECT_EQ(ragdoll.BodyCount(), 2u);
    EXPECT_EQ(ragdoll.ColliderCount(), 2u);
    EnemyNamed("E").BulletHit(1, {0, 0, 1});
    EXPECT_FALSE(Find("E/Piece").ActiveSelf()) << "a piece stays hidden when the body goes limp";
    EXPECT_FALSE(Find("E/Piece").GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(BodyEffectsTest, TheGreyOutSkipsRenderersOnInactiveObjects) {
    LoadRaid(R"({"name": "E", "position": [0, 0, 10], "components": [
      {"type": "Enemy"}, {"type": "MeshDiscolorator"}],
     "children": [
      {"name": "Shown", "components": [{"type": "MeshRenderer"}]},
      {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer"}]}]})");
    EnemyNamed("E").BulletHit(1, {0, 0, 1});
    EXPECT_TRUE(IsGrey(*Find("E/Shown").GetComponent<engine::MeshRenderer>()));
    // Asks for any property block at all, which is stricter than not being grey: the inactive
    // renderer must not have been touched.
    EXPECT_FALSE(Find("E/Hidden").GetComponent<engine::MeshRenderer>()->HasPropertyBlock());
}

TEST_F(BodyEffectsTest, AGreyOutWithNothingToWatchSaysSo) {
    LoadRaid(R"({"name": "Rock", "components": [{"type": "MeshDiscolorator"}]})");
    // LoadRaid has already run the first frame, so the message must appear without any hit or
    // further step.
    EXPECT_TRUE(LogHas("Not have healthable"));
}

TEST_F(BodyEffectsTest, AColourOverrideIsSetOnceOnTheFirstFrame) {
    LoadRaid(R"({"name": "Lamp", "components": [{"type": "MeshRenderer"},
      {"type": "ChangeColor", "fields": {"_colorMainShaderName": "_Color", "_colorMain": [1, 0, 0, 1],
                                         "_emissionColorMain": [0, 0.5, 0, 1]}}]})");
    // Loaded and one frame run: the override is there.
    const auto& block = Find("Lamp").GetComponent<engine::MeshRenderer>()->PropertyBlock();
    // The property name comes from _colorMainShaderName in the scene text.
    EXPECT_EQ(block.GetColor("_Color"), (engine::Color{1, 0, 0, 1}));
    // The scene names no property for the emission colour, so this also pins _Emission as the one
    // used by default.
    EXPECT_EQ(block.GetColor("_Emission"), (engine::Color{0, 0.5f, 0, 1}));
    EXPECT_FALSE(block.Has("")) << "an empty name sets nothing";
}

}  // namespace
