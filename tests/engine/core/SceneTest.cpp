/*
 * Drives scene loading, object destruction and lookups by path, tag and type through the runtime,
 * using scenes built by small functions instead of files. LifeProbe components write their
 * life-cycle calls into one shared list, and tests take that list to compare whole sequences, so a
 * call too many or out of order fails as surely as a missing one. A load asked for through
 * SceneManager waits for the end of a frame, while LoadSceneNow acts at once; many tests use the
 * second to get a starting scene and the first for the change under test.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/core/LifeProbe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;

namespace {

// Destroys its own object from Awake, after `delay` seconds.
class ShortLivedProbe : public engine::Component {
    ENGINE_COMPONENT(ShortLivedProbe)
public:
    // Shared by all instances, because the object is made inside a scene builder where the test
    // cannot reach it; set it before the load.
    static inline float delay = 0;

protected:
    void Awake() override { engine::Destroy(GetGameObject(), delay); }
};

// Runs `onDisable` from its OnDisable.
class DisableHook : public engine::Component {
    ENGINE_COMPONENT(DisableHook)
public:
    // May be empty, in which case disabling does nothing.
    std::function<void()> onDisable;

protected:
    void OnDisable() override {
        if (onDisable)
            onDisable();
    }
};

// A class hierarchy for lookups by type: a base, a class below it that also has an interface
// outside the component tree, and an unrelated one.
class Hittable {
public:
    virtual ~Hittable() = default;
    virtual int Points() const = 0;
};
class BaseProbe : public engine::Component {
    ENGINE_COMPONENT(BaseProbe)
};
// The interface is the second base, so a lookup has to convert the pointer properly: the Hittable
// part does not start where the component does.
class TargetProbe : public BaseProbe, public Hittable {
    ENGINE_COMPONENT(TargetProbe)
public:
    int Points() const override { return 7; }
};

// Scenes built by code: each is a name and a function that fills the scene.
class CodeScenes final : public engine::SceneSource {
public:
    using Builder = std::function<bool(engine::Scene&, std::string&)>;
    // The position in this list is the build index.
    std::vector<std::pair<std::string, Builder>> scenes;

    int Count() const override { return static_cast<int>(scenes.size()); }
    // Expects an index from 0 to Count() - 1, so the runtime has to turn away others, such as -1
    // or 99, before asking.
    std::string Name(int buildIndex) const override { return scenes[buildIndex].first; }
    // A builder may fail after adding objects; it then returns false with the reason in the error.
    bool Build(int buildIndex, engine::Scene& scene, std::string& error) override {
        return scenes[buildIndex].second(scene, error);
    }
};

// The scene owns the object; the reference is for filling it in.
GameObject& AddRoot(engine::Scene& scene, const std::string& name) {
    return scene.AddRoot(std::make_unique<GameObject>(name));
}

class SceneTest : public TestWorld {
protected:
    SceneTest() {
        // The list is static and outlives each test, so calls left by an earlier one are dropped
        // first.
        LifeProbe::Calls().clear();
        engine::Time::SetFixedDeltaTime(kNoFixedSteps);  // keeps FixedUpdate out of the sequences
        auto source = std::make_unique<CodeScenes>();
        source->scenes = {
            {"Camp",
             [](engine::Scene& scene, std::string&) {
                 AddRoot(scene, "Player").AddComponent<LifeProbe>();
                 GameObject& hidden = AddRoot(scene, "Hidden");
                 // Switched off before the probe is added, so that the probe does not wake when
                 // the scene does.
                 hidden.SetActive(false);
                 hidden.AddComponent<LifeProbe>();
                 return true;
             }},
            {"Level",
             [](engine::Scene& scene, std::string&) {
                 AddRoot(scene, "Enemy").AddComponent<LifeProbe>();
                 return true;
             }},
            {"Doomed",
             [](engine::Scene& scene, std::string&) {
                 AddRoot(scene, "Blip").AddComponent<ShortLivedProbe>();
                 return true;
             }},
            {"Broken",
             [](engine::Scene& scene, std::string& error) {
                 // Adds an object before failing on purpose, so a test can tell whether anything
                 // of a failed build ever ran.
                 AddRoot(scene, "Half").AddComponent<LifeProbe>();
                 error = "Broken.json: Half: unknown field \"_hpp\"";
                 return false;
             }},
        };
        runtime.SetSceneSource(std::move(source));
    }

    // In seconds, and far longer than these tests step, so no fixed step falls due.
    static constexpr float kNoFixedSteps = 1000;

    // A failed assertion here ends this helper and marks the test as failed, but the test body
    // goes on.
    void LoadNow(int index) {
        std::string error;
        ASSERT_TRUE(runtime.LoadSceneNow(index, error)) << error;
    }
};

TEST_F(SceneTest, LoadNowBuildsTheSceneAndWakesItsActiveObjects) {
    LoadNow(0);
    // Hidden is absent because it is inactive, and Start is absent because it waits for the first
    // frame.
    EXPECT_EQ(TakeCalls(), (Calls{"Player:Awake", "Player:OnEnable"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Camp");
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 0);
    EXPECT_EQ(SceneManager::SceneCount(), 4);
    EXPECT_EQ(SceneManager::BuildIndexOf("Level"), 1);
    EXPECT_EQ(SceneManager::BuildIndexOf("Nowhere"), -1);
}

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    LoadNow(0);
    // A Ref turns false when its object is destroyed, so these can be checked after the scene is
    // gone.
    Ref<GameObject> player = SceneManager::ActiveScene().Find("Player");
    Ref<GameObject> hidden = SceneManager::ActiveScene().Find("Hidden");
    // Uses up Player's Start, so that the sequence compared below begins with a plain Update.
    StepFrames(1);
    TakeCalls();

    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Camp") << "the old scene runs to the frame's end";
    StepFrames(1);
    // The old scene finishes its frame and is torn down before the new one wakes. Hidden shows no
    // OnDisable or OnDestroy since it never woke, though it is destroyed too, as the Ref below
    // shows.
    EXPECT_EQ(TakeCalls(), (Calls{"Player:Update", "Player:LateUpdate", "Player:OnDisable",
                                  "Player:OnDestroy", "Enemy:Awake", "Enemy:OnEnable"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_FALSE(player);
    EXPECT_FALSE(hidden);
    // The new scene woke after that frame's updates, so its Start comes with the next one.
    StepFrames(1);
    EXPECT_EQ(TakeCalls(), (Calls{"Enemy:Start", "Enemy:Update", "Enemy:LateUpdate"}));
}

TEST_F(SceneTest, LoadByNameAndUnknownScenesLeaveTheSceneWithAnError) {
    LoadNow(0);
    SceneManager::LoadScene("Level");
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_TRUE(errorLines.empty());

    // An unknown name is found out without disturbing the scene: the request gives one error line
    // that repeats the name.
    SceneManager::LoadScene("Nowhere");
    StepFrames(1);
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_NE(errorLines[0].find("Nowhere"), std::string::npos);

    SceneManager::LoadScene(99);
    StepFrames(1);
    ASSERT_EQ(errorLines.size(), 2u);
    EXPECT_NE(errorLines[1].find("99"), std::string::npos);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");

    std::string error;
    // The immediate form hands its error back to the caller through the argument.
    EXPECT_FALSE(runtime.LoadSceneNow(-1, error));
    EXPECT_NE(error.find("-1"), std::string::npos);
}

TEST_F(SceneTest, FailedBuildKeepsTheOldSceneRunning) {
    LoadNow(1);
    Ref<GameObject> enemy = SceneManager::ActiveScene().Find("Enemy");
    // Drops Enemy's Awake and OnEnable, leaving the next frame's calls to compare.
    TakeCalls();
    SceneManager::LoadScene("Broken");
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_TRUE(enemy);
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_EQ(errorLines[0], "Broken.json: Half: unknown field \"_hpp\"");
    // The same message goes to the log and stays readable from the runtime.
    EXPECT_EQ(runtime.LastLoadError(), errorLines[0]);
    // These are the calls of Enemy's ordinary first frame. Half has a probe as well, so waking it
    // would have added "Half:Awake".
    EXPECT_EQ(TakeCalls(), (Calls{"Enemy:Start", "Enemy:Update", "Enemy:LateUpdate"}))
        << "the half-built scene never ran";
}

TEST_F(SceneTest, DestroysQueuedWhileTheNewSceneWakesAreKept) {
    // Without a delay and with half a second, as both kinds of request are made from Awake, in the
    // middle of the scene change. Clearing pending destroys after the new scene woke would lose
    // them.
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        ShortLivedProbe::delay = delay;
        // Goes back to Camp, so that the second round again changes from another scene.
        LoadNow(0);
        SceneManager::LoadScene("Doomed");
        StepFrames(1);
        Ref<GameObject> blip = SceneManager::ActiveScene().Find("Blip");
        // Still there after the frame that loaded it, even when the delay is 0.
        ASSERT_TRUE(blip);
        // Two frames more than the delay, so the due time is certainly passed and the object
        // removed.
        StepSeconds(delay + 2 * kFrame);
        EXPECT_FALSE(blip);
    }
}

TEST_F(SceneTest, FindsObjectsOfTypeAndTags) {
    // The tree has the roots A, B and C, with D and E below C. B and D are inactive, E is active
    // with its probe switched off, and C has no probe.
    GameObject& a = GameObject::Create("A");
    a.AddComponent<LifeProbe>();
    GameObject& b = GameObject::Create("B");
    b.AddComponent<LifeProbe>();
    b.SetActive(false);
    b.SetTag("Enemy");
    GameObject& c = GameObject::Create("C");
    GameObject& d = GameObject::Create("D", &c.GetTransform());
    d.AddComponent<LifeProbe>();
    d.SetActive(false);
    GameObject& e = GameObject::Create("E", &c.GetTransform());
    e.AddComponent<LifeProbe>().SetEnabled(false);
    e.SetTag("Enemy");

    auto names = [](const std::vector<LifeProbe*>& found) {
        std::vector<std::string> out;
        for (auto* p : found)
            out.push_back(p->Name());
        return out;
    };
    using Names = std::vector<std::string>;
    // E is found although its component is disabled: what counts is whether the object is active.
    EXPECT_EQ(names(SceneManager::FindObjectsOfType<LifeProbe>()), (Names{"A", "E"}));
    // Passing true takes in inactive objects. The order is that of the tree, so C's children come
    // after the root B.
    EXPECT_EQ(names(SceneManager::FindObjectsOfType<LifeProbe>(true)), (Names{"A", "B", "D", "E"}));
    EXPECT_EQ(SceneManager::FindObjectOfType<LifeProbe>()->Name(), "A");

    // B has the tag too and comes first, but is inactive, so the answer is E.
    EXPECT_EQ(SceneManager::FindWithTag("Enemy"), &e) << "inactive objects are not found";
    EXPECT_EQ(SceneManager::FindGameObjectsWithTag("Enemy"), std::vector<GameObject*>{&e});
    EXPECT_EQ(SceneManager::FindWithTag("Boss"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().Find("C/E"), &e);
    EXPECT_EQ(SceneManager::ActiveScene().Find("C/Z"), nullptr);
}

TEST_F(SceneTest, GetComponentFindsByClassBaseAndInterface) {
    GameObject& plain = GameObject::Create("Plain");
    // Put in front of the BaseProbe, so a lookup has to go past a component that does not match.
    plain.AddComponent<DisableHook>();
    auto& base = plain.AddComponent<BaseProbe>();
    GameObject& target = GameObject::Create("Target");
    auto& probe = target.AddComponent<TargetProbe>();
    // Asked twice each: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain.GetComponent<BaseProbe>(), &base);
        // A lookup accepts classes below the one asked for, not above it: a BaseProbe is no
        // TargetProbe.
        EXPECT_EQ(plain.GetComponent<TargetProbe>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Hittable>(), nullptr);
        EXPECT_EQ(target.GetComponent<BaseProbe>(), &probe);
        EXPECT_EQ(target.GetComponent<TargetProbe>(), &probe);
        ASSERT_NE(target.GetComponent<Hittable>(), nullptr);
        EXPECT_EQ(target.GetComponent<Hittable>()->Points(), 7);
        EXPECT_EQ(target.GetComponent<DisableHook>(), nullptr);
    }
    // A search through the scene follows the same rule and finds the derived probe under its base
    // class.
    EXPECT_EQ(SceneManager::FindObjectsOfType<BaseProbe>(),
              (std::vector<BaseProbe*>{&base, &probe}));
}

// A search asked every frame is answered from what it found before, until the scene changes:
// every change below must show in the next answer.
TEST_F(SceneTest, FindObjectsOfTypeFollowsEveryChange) {
    auto names = [] {
        std::vector<std::string> out;
        for (auto* p : SceneManager::FindObjectsOfType<LifeProbe>())
            out.push_back(p->Name());
        return out;
    };
    using Names = std::vector<std::string>;
    // Asks while there is nothing to find, so an empty answer could be remembered; the probe added
    // below must still show up.
    EXPECT_EQ(SceneManager::FindObjectOfType<LifeProbe>(true), nullptr);
    GameObject& a = GameObject::Create("A");
    // A exists by now but has no probe, so the answer stays empty.
    EXPECT_EQ(names(), Names{});
    a.AddComponent<LifeProbe>();
    EXPECT_EQ(names(), Names{"A"}) << "a component added";
    GameObject& b = GameObject::Create("B");
    GameObject& c = GameObject::Create("C", &b.GetTransform());
    c.AddComponent<LifeProbe>();
    EXPECT_EQ(names(), (Names{"A", "C"})) << "an object created";
    c.GetTransform().SetParent(nullptr);
    // A now hangs below C, so C, created last, is listed ahead of it.
    a.GetTransform().SetParent(&c.GetTransform());
    EXPECT_EQ(names(), (Names{"C", "A"})) << "tree order after reparenting";
    c.AddComponent<LifeProbe>();
    EXPECT_EQ(names(), (Names{"C", "C", "A"})) << "an object's components before its children";
    c.SetActive(false);
    // Neither C's two probes nor A's is found, since A sits below C and is inactive along with it.
    EXPECT_EQ(names(), Names{}) << "deactivated with its child";
    EXPECT_EQ(SceneManager::FindObjectOfType<LifeProbe>(true)->Name(), "C");
    c.SetActive(true);
    // Takes effect when the frame runs, hence the step before the check. A goes with its parent,
    // so no probe is left even when inactive ones count.
    engine::Destroy(c);
    StepFrames(1);
    EXPECT_EQ(SceneManager::FindObjectOfType<LifeProbe>(true), nullptr) << "destroyed";
}

// While a tree deactivates, its children are still active for a moment; a search from a
// parent's OnDisable must not find them, as a walk from the roots would not.
TEST_F(SceneTest, FindObjectsOfTypeSkipsAChildOfATreeGoingInactive) {
    GameObject& parent = GameObject::Create("Parent");
    auto& hook = parent.AddComponent<DisableHook>();
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    child.AddComponent<LifeProbe>();
    // Starts with one null entry, so ending up empty proves that the hook ran and that its search
    // found nothing.
    std::vector<LifeProbe*> seen{nullptr};
    // Runs inside SetActive below, at the moment when the parent is already going down and the
    // child has not been told.
    hook.onDisable = [&] { seen = SceneManager::FindObjectsOfType<LifeProbe>(); };
    parent.SetActive(false);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
