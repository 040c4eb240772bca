/*
 * Checks that Instance returns null while no object carries the component, finds it on an inactive
 * object, and gives the new scene's object after a scene change.
 */
#include "game/core/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/game/core/CodeScenes.h"
#include "tests/support/TestWorld.h"

namespace {

class SingletonProbe : public Singleton<SingletonProbe> {
    ENGINE_COMPONENT(SingletonProbe)
};

using SingletonTest = TestWorld;

TEST_F(SingletonTest, FindsTheObjectEvenWhenInactive) {
    EXPECT_EQ(SingletonProbe::Instance(), nullptr);
    auto& go = engine::GameObject::Create("Holder");
    // Deactivated before the component is added, so Instance cannot rely on the probe ever having
    // been active.
    go.SetActive(false);
    auto& probe = go.AddComponent<SingletonProbe>();
    EXPECT_EQ(SingletonProbe::Instance(), &probe);
}

TEST_F(SingletonTest, FindsTheNewSceneObjectAfterASceneChange) {
    CodeScenes::Use(runtime, 2, 0, [](int, engine::Scene& scene) {
        CodeScenes::AddObject(scene, "Holder").AddComponent<SingletonProbe>();
    });
    // Asking once before the change would expose a remembered stale pointer. The Ref turns false
    // when its object is destroyed.
    engine::Ref<SingletonProbe> first = SingletonProbe::Instance();
    ASSERT_TRUE(first);

    engine::SceneManager::LoadScene(1);
    StepFrames(1);
    EXPECT_FALSE(first);
    SingletonProbe* second = SingletonProbe::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetGameObject().GetScene()->BuildIndex(), 1);
}

}  // namespace
