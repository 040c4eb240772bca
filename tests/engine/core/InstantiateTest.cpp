/*
 * Checks what a copy made by Instantiate shares with its source and what it gets anew. The fixture
 * builds a three-level template in the template scene, with references that point inside and
 * outside the tree. Each test copies it, or a live copy of it, and looks at the result: listed
 * fields carry over, inner references move to the copied objects, outer ones stay. Other tests
 * cover the pose, the active state and the moment Awake runs.
 */
#include "engine/core/Instantiate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Quat;
using engine::Ref;
using engine::Vec3;

namespace {

enum class Mode { idle, firing };

// A plain struct with its own Fields method, so the copy has to descend into it to reach the
// nested reference.
struct Muzzle {
    float flash = 0;
    Ref<GameObject> socket;
    void Fields(engine::FieldVisitor& v) {
        v("flash", flash);
        v("socket", socket);
    }
};

// Every kind of field, and every kind of reference: to its own object, to a child, to a component
// on a child, a list of them, one in a nested struct, and one outside the copied tree.
class TurretProbe : public engine::Component {
    ENGINE_COMPONENT(TurretProbe)
public:
    int _hp = 0;
    float _turnSpeed = 0;
    bool armed = false;
    std::string label;
    Vec3 offset{0};
    engine::Color tint;
    Mode mode = Mode::idle;
    std::vector<bool> flags;
    Muzzle muzzle;
    Ref<GameObject> self;
    Ref<engine::Transform> barrel;
    Ref<TurretProbe> childTurret;
    std::vector<Ref<GameObject>> parts;
    Ref<GameObject> outside;
    // Left out of Fields on purpose: the fixture sets it to 9 and a clone must still read the
    // default 0.
    int notListed = 0;

    // Also not listed in Fields, so a clone counts only its own Awake calls and does not inherit a
    // count from its source.
    int awakes = 0;
    Vec3 positionAtAwake{0};

    void Fields(engine::FieldVisitor& v) override {
        v("_hp", _hp);
        v("_turnSpeed", _turnSpeed);
        v("armed", armed);
        v("label", label);
        v("offset", offset);
        v("tint", tint);
        v("mode", mode);
        v("flags", flags);
        v("muzzle", muzzle);
        v("self", self);
        v("barrel", barrel);
        v("childTurret", childTurret);
        v("parts", parts);
        v("outside", outside);
    }

protected:
    void Awake() override {
        ++awakes;
        // Stores the world position at this moment, which shows whether the pose was set before or
        // after Awake ran.
        positionAtAwake = GetTransform().Position();
    }
};

bool Near(const Vec3& a, const Vec3& b) {
    return glm::length(a - b) < 1e-4f;
}
// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// ignored. For unit quaternions the absolute value is 1 when the rotations match.
bool SameRotation(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

class InstantiateTest : public TestWorld {
protected:
    // A template "Turret" with child "Barrel" (which has its own TurretProbe) and grandchild "Tip",
    // held in the template scene like content templates.
    InstantiateTest() {
        // Lives outside the template tree, so references to it have no counterpart in a copy and
        // must keep pointing here.
        outsider = &GameObject::Create("Outsider");
        // Built directly instead of through GameObject::Create, so the tree can be filled in and
        // then handed to the template scene without going live on the way.
        auto root = std::make_unique<GameObject>("Turret");
        root->SetTag("Enemy");
        root->SetLayer(9);
        root->GetTransform().SetLocalScale(Vec3(2));
        // This pointer stays valid after the root is moved into the template scene, since only
        // ownership changes and not the address.
        top = &root->AddComponent<TurretProbe>();
        GameObject& barrel = root->AdoptChild(std::make_unique<GameObject>("Barrel"));
        barrel.GetTransform().SetLocalPosition({0, 1, 0});
        TurretProbe& inner = barrel.AddComponent<TurretProbe>();
        // Disabled and, for Tip below, inactive: both differ from the defaults, so a copy that
        // forgot the flags would show.
        inner.SetEnabled(false);
        inner._hp = 5;
        GameObject& tip = barrel.AdoptChild(std::make_unique<GameObject>("Tip"));
        tip.SetActive(false);

        top->_hp = 40;
        top->_turnSpeed = 2.5f;
        top->armed = true;
        top->label = "north";
        top->offset = {1, 2, 3};
        top->tint = {0.5f, 0.25f, 0, 1};
        top->mode = Mode::firing;
        top->flags = {true, false, true};
        top->muzzle = {0.75f, tip};
        top->self = *root;
        top->barrel = barrel.GetTransform();
        top->childTurret = inner;
        // Mixes two targets inside the tree with one outside, so a single list needs both
        // treatments.
        top->parts = {barrel, tip, *outsider};
        top->outside = *outsider;
        top->notListed = 9;
        templ = &runtime.TemplateScene().AddRoot(std::move(root));
    }

    GameObject* outsider = nullptr;
    GameObject* templ = nullptr;
    TurretProbe* top = nullptr;
};

TEST_F(InstantiateTest, CopiesListedFieldsAndRemapsReferencesInsideTheTree) {
    GameObject& clone = engine::Instantiate(*templ);
    auto* t = clone.GetComponent<TurretProbe>();
    ASSERT_NE(t, nullptr);
    GameObject* barrel = clone.FindChild("Barrel");
    GameObject* tip = clone.FindChild("Barrel/Tip");
    ASSERT_TRUE(barrel && tip);

    EXPECT_EQ(t->_hp, 40);
    EXPECT_EQ(t->_turnSpeed, 2.5f);
    EXPECT_TRUE(t->armed);
    EXPECT_EQ(t->label, "north");
    EXPECT_EQ(t->offset, Vec3(1, 2, 3));
    EXPECT_EQ(t->tint, (engine::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(t->mode, Mode::firing);
    EXPECT_EQ(t->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(t->muzzle.flash, 0.75f);
    EXPECT_EQ(t->notListed, 0) << "only listed fields are copied";

    // From here on each reference must land on the clone's own counterpart: the root for self, the
    // copied Barrel for its transform and its probe, the copied Tip for the nested socket.
    EXPECT_EQ(t->self.Get(), &clone);
    EXPECT_EQ(t->barrel.Get(), &barrel->GetTransform());
    EXPECT_EQ(t->childTurret.Get(), barrel->GetComponent<TurretProbe>());
    EXPECT_EQ(t->muzzle.socket.Get(), tip);
    ASSERT_EQ(t->parts.size(), 3u);
    EXPECT_EQ(t->parts[0].Get(), barrel);
    EXPECT_EQ(t->parts[1].Get(), tip);
    EXPECT_EQ(t->parts[2].Get(), outsider) << "outside the tree: kept";
    EXPECT_EQ(t->outside.Get(), outsider);

    // Copying must not write the new targets back into the source, or a second clone would point
    // into the first.
    EXPECT_EQ(top->self.Get(), templ) << "the template keeps its own references";
    EXPECT_EQ(top->childTurret.Get(), templ->FindChild("Barrel")->GetComponent<TurretProbe>());
}

TEST_F(InstantiateTest, CopiesNamesTagsLayersFlagsAndLocalPoses) {
    GameObject& clone = engine::Instantiate(*templ);
    // Only the root's name gets the suffix; the children keep theirs, which is why the path
    // lookups below still work.
    EXPECT_EQ(clone.Name(), "Turret(Clone)");
    EXPECT_EQ(clone.Tag(), "Enemy");
    EXPECT_EQ(clone.Layer(), 9);
    EXPECT_EQ(clone.GetTransform().LocalScale(), Vec3(2));
    GameObject* barrel = clone.FindChild("Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->GetTransform().LocalPosition(), Vec3(0, 1, 0));
    EXPECT_FALSE(barrel->GetComponent<TurretProbe>()->Enabled());
    EXPECT_FALSE(clone.FindChild("Barrel/Tip")->ActiveSelf());
    // The template sits in the template scene, yet its copy joins the active one.
    EXPECT_EQ(clone.GetScene(), &runtime.ActiveScene());
}

TEST_F(InstantiateTest, TemplateSleepsAndCloneGoesLiveAtItsPose) {
    engine::Transform& parent = GameObject::Create("Base").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(engine::math::Euler({0, 90, 0}));
    parent.SetLocalScale(Vec3(2));
    const Vec3 position{3, 4, 5};
    const Quat rotation = engine::math::Euler({0, 45, 0});

    // The pose is in world space even with a parent. Read as local, a height of 4 would become 8
    // under the parent's scale of 2.
    GameObject& clone = engine::Instantiate(*templ, position, rotation, &parent);
    EXPECT_EQ(top->awakes, 0) << "templates never run";
    auto* t = clone.GetComponent<TurretProbe>();
    EXPECT_EQ(t->awakes, 1);
    EXPECT_TRUE(Near(t->positionAtAwake, position)) << "Awake sees the final pose";
    EXPECT_EQ(clone.Parent(), &parent.GetGameObject());
    EXPECT_TRUE(Near(clone.GetTransform().Position(), position));
    EXPECT_TRUE(SameRotation(clone.GetTransform().Rotation(), rotation));
    EXPECT_EQ(clone.FindChild("Barrel")->GetComponent<TurretProbe>()->awakes, 1)
        << "a disabled component still awakes";
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheMatchingCopy) {
    // Passing a component copies its whole object and returns the component that corresponds to
    // the one passed in, here the root's probe and not the one on Barrel.
    TurretProbe& copy = engine::Instantiate(*top, Vec3(0), engine::math::Identity());
    EXPECT_NE(&copy, top);
    EXPECT_EQ(copy.GetGameObject().Name(), "Turret(Clone)");
    EXPECT_EQ(copy.self.Get(), &copy.GetGameObject());
}

TEST_F(InstantiateTest, InactiveRootedTemplateGivesAnInactiveClone) {
    templ->SetActive(false);
    GameObject& clone = engine::Instantiate(*templ);
    EXPECT_FALSE(clone.ActiveSelf());
    EXPECT_FALSE(clone.ActiveInHierarchy());
    auto* t = clone.GetComponent<TurretProbe>();
    // Awake is put off, not skipped: it runs at the first activation below.
    EXPECT_EQ(t->awakes, 0);
    clone.SetActive(true);
    EXPECT_EQ(t->awakes, 1);
}

TEST_F(InstantiateTest, CopyOfALiveObjectRemapsToItself) {
    GameObject& first = engine::Instantiate(*templ);
    // The source is now a live clone whose own references were remapped once already. The second
    // copy must remap them again, and the first must keep its own.
    GameObject& second = engine::Instantiate(first);
    EXPECT_EQ(second.Name(), "Turret(Clone)(Clone)");
    EXPECT_EQ(second.GetComponent<TurretProbe>()->self.Get(), &second);
    EXPECT_EQ(first.GetComponent<TurretProbe>()->self.Get(), &first);
}

}  // namespace
