/*
 * Loads a valid scene file and checks the objects, fields and references that come out of it. The
 * fixture's constructor loads Scenes/first into `scene` before the test body runs, Find and Probe
 * fetch objects from it by path, and `loaded` lets a test stop early if the load failed. From
 * there the tests compare poses, tags, layers, field values and references, then template
 * instances with and without overrides. One test loads a second scene from text, and the last one
 * checks that loading alone wakes nothing.
 */
#include "engine/content/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Layers.h"
#include "tests/engine/content/ContentTestSupport.h"

using content_test::ContentMarker;
using content_test::ContentProbe;
using engine::GameObject;
using engine::Vec3;

namespace {

// Leaves room for rounding, since rotations are written as Euler degrees and come back through
// sines and cosines.
constexpr float kTolerance = 1e-4f;

// Limits the length of the whole difference, not each axis: an error of 0.00008 on two axes gives
// about 0.00011 and fails.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, kTolerance)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

class SceneLoaderTest : public content_test::ContentTest {
protected:
    SceneLoaderTest() {
        std::string error;
        loaded = engine::SceneLoader::LoadFile("Scenes/first", scene, error);
        // A fatal assertion can't be used in a constructor, so the result is kept in `loaded` for
        // the tests to assert.
        EXPECT_TRUE(loaded) << error;
    }

    // A miss is recorded as a failure, and the first root stands in for the object so that the
    // test can go on. The scene must have at least one root for that.
    GameObject& Find(std::string_view path) {
        GameObject* object = scene.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : *scene.Roots().front();
    }
    ContentProbe& Probe(std::string_view path) {
        ContentProbe* probe = Find(path).GetComponent<ContentProbe>();
        EXPECT_NE(probe, nullptr) << path;
        return *probe;
    }

    bool loaded = false;
};

TEST_F(SceneLoaderTest, BuildsNestedObjectsWithPoseTagLayerAndActiveFlag) {
    ASSERT_TRUE(loaded);
    ASSERT_EQ(scene.Roots().size(), 4u);
    GameObject& player = Find("Player");
    EXPECT_EQ(player.Tag(), "Player");
    EXPECT_EQ(player.Layer(), engine::Layers::NameToLayer("Player"));
    ExpectNear(player.GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(player.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(player.GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(Find("Player/Camera/Lens").Parent(), &Find("Player/Camera"));
    ExpectNear(Find("Player/Camera").GetTransform().LocalPosition(), {0, 1, -5});

    GameObject& level = Find("Level");
    EXPECT_EQ(level.Tag(), "Untagged");
    EXPECT_EQ(level.Layer(), engine::Layers::kDefault);
    EXPECT_TRUE(level.ActiveSelf());
    EXPECT_FALSE(Find("Level/Door").ActiveSelf());
    EXPECT_FALSE(player.GetComponent<ContentMarker>()->Enabled());
    EXPECT_TRUE(Probe("Player").Enabled());
}

TEST_F(SceneLoaderTest, SetsFieldsOfEveryKind) {
    ASSERT_TRUE(loaded);
    ContentProbe& p = Probe("Player");
    EXPECT_TRUE(p._flag);
    EXPECT_EQ(p._count, 42);
    EXPECT_FLOAT_EQ(p._speed, 3.5f);
    EXPECT_EQ(p._label, "hero");
    EXPECT_EQ(p._size, engine::Vec2(4, 5));
    EXPECT_EQ(p._offset, Vec3(1, 0, -1));
    // Checked by its effect on a vector, because a quaternion and its negative are the same
    // rotation and comparing components could reject a correct one.
    ExpectNear(p._turn * engine::math::kForward, {0, 0, -1});
    // The f suffix matters: 128 / 255 in whole numbers would be 0, while the expected green is
    // about 0.502.
    EXPECT_EQ(p._tint, (engine::Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(p._shade, (engine::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(p._mode, content_test::Mode::patrol);
    EXPECT_EQ(p._numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p._switches, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(p._route.size(), 2u);
    EXPECT_EQ(p._route[0].point, Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(p._route[0].wait, 0.5f);
    EXPECT_EQ(p._route[1].point, Vec3(0, 0, 2));
    EXPECT_FLOAT_EQ(p._route[1].wait, 0);
    EXPECT_EQ(p._home.point, Vec3(9, 9, 9));
    // Fields the file leaves out keep their defaults.
    EXPECT_EQ(Probe("Level/Door")._label, "");
    // Not the default of 0, so this component did get its fields from the file.
    EXPECT_FLOAT_EQ(Probe("Level/Door")._speed, 2);
}

TEST_F(SceneLoaderTest, ResolvesPathReferencesForwardAndToComponents) {
    ASSERT_TRUE(loaded);
    ContentProbe& p = Probe("Player");
    GameObject& door = Find("Level/Door");
    EXPECT_EQ(p._target.Get(), &door);
    EXPECT_EQ(p._marker.Get(), door.GetComponent<ContentMarker>());
    EXPECT_EQ(p._route[0].marker.Get(), &door);
    EXPECT_FALSE(p._route[1].marker);
    ASSERT_EQ(p._targets.size(), 3u);
    EXPECT_EQ(p._targets[0].Get(), &Find("Level"));
    EXPECT_FALSE(p._targets[1]);
    // A path into a template instance goes through the instance's own name.
    EXPECT_EQ(p._targets[2].Get(), &Find("Gear 1/Teeth"));
}

TEST_F(SceneLoaderTest, SharedNamesAreFineWhereNoPathGoesThroughThem) {
    engine::Scene other{"other", 1};
    std::string error;
    // Two roots are named Enemy, and Prefabs/Twins has more than one Arm. Neither is an error
    // here, because the override and the reference both go through Head.
    ASSERT_TRUE(engine::SceneLoader::LoadText(R"({"objects": [
        {"name": "Enemy"}, {"name": "Enemy"},
        {"template": "Prefabs/Twins", "overrides": {"Head": {"ContentMarker": {"_id": 4}}}},
        {"name": "Player", "components": [{"type": "ContentProbe",
            "fields": {"_target": {"ref": "Twins/Head"}}}]}]})",
                                              "Scenes/other", other, error))
        << error;
    GameObject* head = other.Find("Twins/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(other.Find("Player")->GetComponent<ContentProbe>()->_target.Get(), head);
    EXPECT_EQ(head->GetComponent<content_test::ContentMarker>()->_id, 4);
}

TEST_F(SceneLoaderTest, TemplateReferencesPointAtTheLoadedTemplate) {
    ASSERT_TRUE(loaded);
    GameObject* gear = engine::Resources::Load("Prefabs/Gear");
    ASSERT_NE(gear, nullptr);
    ContentProbe& p = Probe("Player");
    // Compares addresses: the scene's load and the call above must share one template, not build
    // one each.
    EXPECT_EQ(p._prefab.Get(), gear);
    EXPECT_EQ(p._prefabMarker.Get(), gear->GetComponent<ContentMarker>());
    EXPECT_EQ(gear->GetScene(), &runtime.TemplateScene());
}

TEST_F(SceneLoaderTest, TemplateInstancesCopyTheTemplateAndApplyOverrides) {
    ASSERT_TRUE(loaded);
    GameObject& first = Find("Gear 1");
    EXPECT_EQ(first.Layer(), engine::Layers::NameToLayer("Civil"));
    ExpectNear(first.GetTransform().LocalPosition(), {5, 0, 0});
    EXPECT_EQ(first.GetComponent<ContentMarker>()->_id, 70);
    ContentProbe& teeth = Probe("Gear 1/Teeth");
    EXPECT_FLOAT_EQ(teeth._speed, 9);
    EXPECT_EQ(teeth._label, "teeth");
    ASSERT_EQ(teeth._targets.size(), 1u);
    EXPECT_EQ(teeth._targets[0].Get(), &Find("Player"));
    // References inside the template now point inside this instance.
    EXPECT_EQ(teeth._target.Get(), &first);
    EXPECT_EQ(teeth._prefab.Get(), &first);

    // The second instance keeps the template's name and pose; overrides of the first left the
    // template alone.
    GameObject& second = *scene.Roots()[3];
    EXPECT_EQ(second.Name(), "Gear");
    EXPECT_FALSE(second.ActiveSelf());
    ExpectNear(second.GetTransform().LocalPosition(), {0, 0.5f, 0});
    // The template's own value; the 70 in the first instance came from its override.
    EXPECT_EQ(second.GetComponent<ContentMarker>()->_id, 7);
    EXPECT_FLOAT_EQ(second.FindChild("Teeth")->GetComponent<ContentProbe>()->_speed, 1.5f);
    GameObject* gear = engine::Resources::Load("Prefabs/Gear");
    EXPECT_EQ(gear->GetComponent<ContentMarker>()->_id, 7);
    // Equal values are not enough: the instance must be an object of its own.
    EXPECT_NE(&second, gear);
}

TEST_F(SceneLoaderTest, LoadingDoesNotMakeTheSceneLiveOrAwakeAnything) {
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(scene.IsLive());
    EXPECT_EQ(Probe("Player").awakeCount, 0);
    EXPECT_FALSE(Find("Player").ActiveInHierarchy());
}

}  // namespace
