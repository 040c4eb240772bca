/*
 * Checks that the pool hands a despawned copy out again, placed and scaled afresh, and never one
 * that is in use or destroyed. The fixture builds a template carrying a probe that counts its
 * lifecycle calls, and the tests spawn from it. Object addresses tell a reused copy from a new
 * one, and the counters tell whether it was enabled again or built anew.
 */
#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::ObjectPool;
using engine::Quat;
using engine::Ref;
using engine::Vec3;
namespace math = engine::math;

namespace {

class PooledProbe : public engine::Behaviour {
    ENGINE_COMPONENT(PooledProbe)
public:
    int awakes = 0, enables = 0, disables = 0;
    Vec3 enabledAt{0};

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        // Recorded inside the callback, so a test can tell whether the position was set before
        // OnEnable or only after it.
        enabledAt = GetTransform().Position();
    }
    void OnDisable() override { ++disables; }
};

class ObjectPoolTest : public TestWorld {
protected:
    ObjectPoolTest() {
        auto made = std::make_unique<GameObject>("Bolt");
        // A scale other than 1 lets a test tell the template's scale from a plain default.
        made->GetTransform().SetLocalScale({2, 2, 2});
        made->AddComponent<PooledProbe>();
        templ = &runtime.TemplateScene().AddRoot(std::move(made));
    }
    GameObject& Spawn(Vec3 at = Vec3(0)) { return ObjectPool::Spawn(*templ, at, math::Identity()); }
    static PooledProbe& Life(GameObject& go) { return *go.GetComponent<PooledProbe>(); }

    GameObject* templ = nullptr;
};

TEST_F(ObjectPoolTest, SpawnReusesADespawnedCopyAndRunsOnEnableAgain) {
    GameObject& first = Spawn({1, 0, 0});
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_EQ(Life(first).enables, 1);
    // Dirties the copy. The respawn must bring the scale back from 5 to the template's 2.
    first.GetTransform().SetLocalScale({5, 5, 5});

    ObjectPool::Despawn(first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(Life(first).disables, 1);

    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition({0, 10, 0});
    Quat turn = math::Euler({0, 90, 0});
    GameObject& again = ObjectPool::Spawn(*templ, {3, 4, 5}, turn, &parent.GetTransform());
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.ActiveInHierarchy());
    EXPECT_EQ(again.Parent(), &parent);
    // Awake stays at 1 while OnEnable reaches 2, which shows the object was kept and not rebuilt.
    EXPECT_EQ(Life(again).awakes, 1);
    EXPECT_EQ(Life(again).enables, 2);
    EXPECT_LT(math::Distance(Life(again).enabledAt, {3, 4, 5}), 1e-5f) << "placed before OnEnable";
    EXPECT_LT(math::Angle(again.GetTransform().Rotation(), turn), 0.05f);
    EXPECT_EQ(again.GetTransform().LocalScale(), Vec3(2)) << "the template's scale";

    GameObject& other = Spawn();
    EXPECT_NE(&other, &first) << "the copy in use is not handed out twice";
}

TEST_F(ObjectPoolTest, DespawnTwiceIsHarmlessAndForeignObjectsAreDestroyed) {
    GameObject& copy = Spawn();
    ObjectPool::Despawn(copy);
    ObjectPool::Despawn(copy);
    EXPECT_EQ(Life(copy).disables, 1);
    GameObject& a = Spawn();
    // If the double despawn had stored the copy twice, both of these spawns would return the same
    // object.
    GameObject& b = Spawn();
    EXPECT_EQ(&a, &copy);
    EXPECT_NE(&b, &copy);

    Ref<GameObject> foreign = GameObject::Create("Foreign");
    ObjectPool::Despawn(*foreign);
    StepFrames(1);
    EXPECT_FALSE(foreign);
}

TEST_F(ObjectPoolTest, DelayedDespawnWaitsScaledTimeAndARespawnCancelsIt) {
    GameObject& copy = Spawn();
    ObjectPool::Despawn(copy, 0.5f);
    // The 0.5 delay must run out exactly on the 30th frame, which fits steps of 1/60: 29/60 is
    // about 0.483 and 30/60 is 0.5.
    StepFrames(29);
    EXPECT_TRUE(copy.ActiveSelf());
    StepFrames(1);
    EXPECT_FALSE(copy.ActiveSelf());

    GameObject& again = Spawn();
    ASSERT_EQ(&again, &copy);
    ObjectPool::Despawn(again, 0.5f);
    // Ends this use at once while its 0.5 delay is still pending. The 60 frames below run well
    // past that delay.
    ObjectPool::Despawn(again);
    GameObject& third = Spawn();
    ASSERT_EQ(&third, &copy);
    StepFrames(60);
    EXPECT_TRUE(third.ActiveSelf()) << "the earlier delayed despawn belonged to a finished use";
}

TEST_F(ObjectPoolTest, DestroyedCopiesAreNeverHandedOut) {
    for (bool viaParent : {false, true}) {
        SCOPED_TRACE(viaParent ? "parent destroyed" : "copy destroyed");
        GameObject& parent = GameObject::Create("Parent");
        Ref<GameObject> copy = ObjectPool::Spawn(*templ, Vec3(0), math::Identity(),
                                                 viaParent ? &parent.GetTransform() : nullptr);
        ObjectPool::Despawn(*copy);
        engine::Destroy(viaParent ? parent : *copy);
        StepFrames(1);
        ASSERT_FALSE(copy);
        Ref<GameObject> fresh = Spawn();
        EXPECT_TRUE(fresh);
        EXPECT_TRUE(fresh->ActiveInHierarchy());
        engine::Destroy(*fresh);
        // When the parent was destroyed above, its reference is dead and must not be used again.
        if (!viaParent)
            engine::Destroy(parent);
        StepFrames(1);
    }
}

}  // namespace
