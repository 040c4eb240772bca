/*
 * Checks how Resources::Load turns a content path into a template: the first call builds it in the
 * runtime's template scene, a repeated call returns the same object, and a failure gives null plus
 * a line in errorLines. One test follows a template through Instantiate, where the copy wakes and
 * references to the template's own root move to the copy.
 */
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "tests/engine/content/ContentTestSupport.h"

using content_test::ContentMarker;
using content_test::ContentProbe;
using engine::GameObject;
using engine::Resources;

namespace {

class ResourcesTest : public content_test::ContentTest {};

TEST_F(ResourcesTest, LoadsATemplateOnceIntoTheTemplateSceneWithoutWakingIt) {
    GameObject* gear = Resources::Load("Prefabs/Gear");
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->Name(), "Gear");
    EXPECT_EQ(gear->GetScene(), &runtime.TemplateScene());
    ASSERT_EQ(runtime.TemplateScene().Roots().size(), 1u);
    EXPECT_EQ(Resources::Load("Prefabs/Gear"), gear);
    EXPECT_EQ(runtime.TemplateScene().Roots().size(), 1u);
    EXPECT_EQ(Resources::Load<ContentMarker>("Prefabs/Gear"), gear->GetComponent<ContentMarker>());

    // Gives a template that was live by mistake the time to wake; the count must stay 0.
    StepFrames(2);
    auto* teeth = gear->FindChild("Teeth")->GetComponent<ContentProbe>();
    EXPECT_EQ(teeth->awakeCount, 0);
    EXPECT_FALSE(gear->ActiveInHierarchy());
    EXPECT_TRUE(errorLines.empty());
}

TEST_F(ResourcesTest, InstantiatedTemplateWakesWithItsFieldsAndRefersToItself) {
    GameObject* gear = Resources::Load("Prefabs/Gear");
    ASSERT_NE(gear, nullptr);
    GameObject& copy = engine::Instantiate(*gear);
    auto* teeth = copy.FindChild("Teeth")->GetComponent<ContentProbe>();
    EXPECT_EQ(teeth->awakeCount, 1);
    EXPECT_FLOAT_EQ(teeth->speedAtAwake, 1.5f);
    EXPECT_EQ(teeth->targetAtAwake, &copy);
    EXPECT_EQ(teeth->_prefab.Get(), &copy);
}

TEST_F(ResourcesTest, FailedLoadLogsOneLineReturnsNullAndTriesAgainLater) {
    EXPECT_EQ(Resources::Load("Prefabs/Broken"), nullptr);
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_EQ(errorLines[0],
              R"(content/Prefabs/Broken.json: object "Broken", component ContentProbe, )"
              R"(field "_count": expected a whole number, got 1.5)");
    // A failed load must leave no half-built root behind.
    EXPECT_TRUE(runtime.TemplateScene().Roots().empty());

    EXPECT_EQ(Resources::Load("Prefabs/Broken"), nullptr);
    // The second line shows that the failure was not remembered and the file was tried again.
    EXPECT_EQ(errorLines.size(), 2u);
    EXPECT_EQ(Resources::Load("../content/Prefabs/Gear"), nullptr);
    // Gear itself loads here. Its ContentProbe sits on the child Teeth, not on the root, so only
    // the typed lookup fails.
    EXPECT_EQ(Resources::Load<ContentProbe>("Prefabs/Gear"), nullptr);
    ASSERT_EQ(errorLines.size(), 4u);
    EXPECT_EQ(errorLines[2], R"(content path "../content/Prefabs/Gear": path leaves content/)");
    EXPECT_EQ(errorLines[3], "content/Prefabs/Gear.json: the template root has no ContentProbe");
}

}  // namespace
