/*
 * Calls the debug panel's handlers directly on panels made in code, with no template and no
 * tapping. It covers hiding the menu at startup, wiping the saves and granting currency. Where the
 * panel needs a reference to another object, RefFieldSetter fills it in through Fields, and the
 * other tests do without one.
 */
#include "game/debug/DebugPanel.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "tests/game/core/CodeScenes.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int kSceneCount = 12;
constexpr int kCampScene = 1;
constexpr int kFirstLevelScene = 2;

// Sets one reference field by its scene-file name, as content loading does.
class RefFieldSetter final : public engine::FieldVisitor {
public:
    RefFieldSetter(std::string name, engine::Object& target)
        : _name(std::move(name)), _target(target) {}
    // Tells whether a field of that name was visited; without it, a renamed field would go
    // unnoticed until the menu check failed.
    bool found = false;

    void Visit(const char*, bool&) override {}
    void Visit(const char*, int&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, engine::Vec2&) override {}
    void Visit(const char*, engine::Vec3&) override {}
    void Visit(const char*, engine::Quat&) override {}
    void Visit(const char*, engine::Color&) override {}
    void VisitList(const char*, engine::ListAccess&) override {}
    void VisitStruct(const char*, engine::StructAccess&) override {}
    void VisitRef(const char* name, engine::RefBase& ref, const engine::RefKind&) override {
        if (_name != name)
            return;
        // The field receives the target's id, not a pointer to it.
        ref.SetId(_target.Id());
        found = true;
    }

private:
    std::string _name;
    engine::Object& _target;
};

using DebugPanelTest = TestWorld;

TEST_F(DebugPanelTest, HidesItsMenuWhenCreated) {
    auto& menu = engine::GameObject::Create("Menu");
    auto& holder = engine::GameObject::Create("Debug");
    // The holder is inactive while the component is added, so the panel starts up at
    // SetActive(true), when its menu field is already set.
    holder.SetActive(false);
    auto& panel = holder.AddComponent<DebugPanel>();
    RefFieldSetter setter("_menu", menu);
    panel.Fields(setter);
    ASSERT_TRUE(setter.found);
    holder.SetActive(true);
    EXPECT_FALSE(menu.ActiveSelf());
}

TEST_F(DebugPanelTest, ClearAllSavesResetsProgressAndOpensTheFirstLevel) {
    // Starting in the camp scene means that ending in the first level scene proves a load took
    // place.
    CodeScenes::Use(runtime, kSceneCount, kCampScene);
    const std::vector<std::string> keys = {
        KeySave::level,
        KeySave::money,
        KeySave::gears,
        KeySave::minigunWear,
        KeySave::defenderHired,
        KeySave::helicopterLevel,
        KeySave::helicopterUpgradeLeftPrice,
        KeySave::aliveSoldiers,
        KeySave::campSoldierBaseUnlockLeftPrice,
        KeySave::campSoldierUnlockLeftPrice,
        KeySave::aliveCollectors,
        KeySave::campCollectorBaseUnlockLeftPrice,
        KeySave::campCollectorUnlockLeftPrice,
        KeySave::dumpWorkers,
        KeySave::dumpGearsInStorage,
        KeySave::campDumpUnlockLeftPrice,
        KeySave::campDumpWorkerUnlockLeftPrice,
        "tutorialMinigunRepair",
        "tutorialCopRecruited",
    };
    // Every key gets a value first, so a missing key afterwards means it was removed. A saved
    // level of 7 stands for scene 9 in a build of twelve, so reaching scene 2 also shows that the
    // level was wiped before the scene was chosen.
    for (const auto& key : keys)
        KeySave::SetInt(key, 7);
    auto& panel = engine::GameObject::Create("Debug").AddComponent<DebugPanel>();

    panel.OnClearAllSaves_BtnClick();
    // Checked before the next frame, so that nothing the newly opened scene does can affect the
    // answer.
    for (const auto& key : keys)
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    StepFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), kFirstLevelScene);
}

TEST_F(DebugPanelTest, GrantsAddAThousandEachTime) {
    auto& panel = engine::GameObject::Create("Debug").AddComponent<DebugPanel>();
    // Starting from 5 shows that the grant adds to the wallet: 1005, not 1000.
    Currency::SetGears(5);
    panel.OnGet1000Money_BtnClick();
    panel.OnGet1000Money_BtnClick();
    panel.OnGet1000Gears_BtnClick();
    EXPECT_EQ(Currency::Money(), 2000);
    EXPECT_EQ(Currency::Gears(), 1005);
    // Adding 1000 to INT_MAX - 10 would overflow an int, so the grant has to stop at INT_MAX. The
    // gears wallet, already full, covers the case with no room at all.
    Currency::SetMoney(INT_MAX - 10);
    Currency::SetGears(INT_MAX);
    panel.OnGet1000Money_BtnClick();
    panel.OnGet1000Gears_BtnClick();
    EXPECT_EQ(Currency::Money(), INT_MAX) << "a full wallet stays full";
    EXPECT_EQ(Currency::Gears(), INT_MAX);
}

}  // namespace
