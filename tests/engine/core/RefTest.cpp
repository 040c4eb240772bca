/*
 * Checks when a Ref resolves and when it reads null. A Ref outlives its target without dangling:
 * it works until the queued destroy runs at the end of the frame, then reads null, even if a new
 * object takes over the old slot. A Ref can also name an interface, which is looked up by a cast.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "tests/engine/core/LifeProbe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Has no engine base class, so a Ref to it can only reach the component through a dynamic cast.
class Hittable {
public:
    virtual ~Hittable() = default;
    virtual void Hit() = 0;
};

class CrateProbe : public engine::Component, public Hittable {
    ENGINE_COMPONENT(CrateProbe)
public:
    int hits = 0;
    void Hit() override { ++hits; }
};

class PlankProbe : public engine::Component {
    ENGINE_COMPONENT(PlankProbe)
};

using RefTest = TestWorld;

TEST_F(RefTest, ReadsNullOnlyOnceTheDestroyHasRunAtEndOfFrame) {
    GameObject& go = GameObject::Create("a");
    Ref<GameObject> object = go;
    Ref<LifeProbe> component = go.AddComponent<LifeProbe>();
    bool seenDuringFrame = false;
    // Looks at both refs from inside the frame, after the destroy was queued but before it is
    // carried out.
    GameObject::Create("watcher").AddComponent<LifeProbe>().onUpdate = [&](LifeProbe&) {
        seenDuringFrame = object && component;
    };
    engine::Destroy(go);
    EXPECT_EQ(object.Get(), &go);
    StepFrames(1);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_TRUE(object == nullptr);
}

TEST_F(RefTest, ReusedSlotDoesNotReviveAnOldRef) {
    Ref<GameObject> old = GameObject::Create("old");
    // Saved now, because the slot index is needed for the comparison after the object is gone.
    const engine::ObjectId oldId = old.Id();
    engine::Destroy(old);
    StepFrames(1);

    GameObject* reuser = nullptr;
    for (int i = 0; i < 8 && !reuser; ++i) {
        GameObject& fresh = GameObject::Create("fresh");
        if (fresh.Id().index == oldId.index)
            reuser = &fresh;
        // An object and its transform each take a slot, so either of them may land on the old one.
        if (fresh.GetTransform().Id().index == oldId.index)
            reuser = &fresh;
    }
    ASSERT_NE(reuser, nullptr) << "the registry never reused the slot";
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
}

TEST_F(RefTest, InterfaceRefFindsTheComponentByDynamicCast) {
    CrateProbe& crate = GameObject::Create("crate").AddComponent<CrateProbe>();
    Ref<Hittable> target = static_cast<Hittable*>(&crate);
    ASSERT_EQ(target.Get(), static_cast<Hittable*>(&crate));
    target->Hit();
    EXPECT_EQ(crate.hits, 1);

    Ref<Hittable> fromTyped = Ref<CrateProbe>(crate);
    // Refs made from the interface pointer and from the typed ref must compare equal.
    EXPECT_TRUE(fromTyped == target);

    // An id of an object that does not implement the interface reads null.
    Ref<Hittable> wrong;
    wrong.SetId(GameObject::Create("plank").AddComponent<PlankProbe>().Id());
    EXPECT_FALSE(wrong);

    engine::Destroy(target);
    StepFrames(1);
    EXPECT_FALSE(target);
}

}  // namespace
