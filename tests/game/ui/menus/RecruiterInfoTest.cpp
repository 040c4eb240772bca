/*
 * Checks that a recruit card takes its numbers from the soldier it refers to and holds no copy of
 * its own. One fixture compares the shipped prefabs, the other builds a small scene from JSON and
 * reads the card's labels after a frame. The scene runs from the slot to its info, from there to
 * the soldier, and on to that soldier's weapon.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "game/defenders/Soldier.h"
#include "game/ui/menus/RecruiterInfo.h"
#include "game/ui/menus/RecruiterSlot.h"
#include "tests/game/civilians/RaidWorld.h"

namespace {

class RecruiterInfoShipped : public RaidWorld {};

// The shipped card stands for the soldier template the raid's soldiers are made from.
TEST_F(RecruiterInfoShipped, TheRiflemanCardNamesTheRaidsSoldierTemplate) {
    const auto* info = engine::Resources::Load<RecruiterInfo>("Prefabs/Recruiters/Cop");
    const auto* soldier = engine::Resources::Load<Soldier>("Prefabs/Defenders/Soldier");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(soldier, nullptr);
    // Compares addresses, not values: the card's reference and the separately loaded prefab must
    // resolve to the same object. An equal copy would fail here.
    EXPECT_EQ(info->SoldierTemplate(), soldier);
    EXPECT_FLOAT_EQ(info->Health(), soldier->MaxHp());
    EXPECT_FLOAT_EQ(info->Damage(), soldier->GetWeapon()->Damage());
}

// A card in a scene of its own whose soldier has values no shipped template has.
class RecruiterCard : public RaidWorld {
protected:
    // The name is that of a child of the card, such as Health or Rate, not the slot's field name.
    std::string Label(const std::string& name) {
        return Find("Canvas/Card/" + name).GetComponent<engine::Text>()->GetText();
    }

    // The argument is spliced as raw JSON between two fields, so it must be empty or end with its
    // own comma. Passing an empty string leaves the object valid, simply without a soldier
    // reference.
    void LoadCard(const std::string& soldierField) {
        LoadSceneText(R"({"objects": [
          {"name": "Veteran", "active": false, "components": [{"type": "Soldier", "fields": {"_hp": 140,
            "_followDistance": 4.5, "_weapon": {"ref": "Veteran/Gun"}}}],
           "children": [{"name": "Gun", "components": [{"type": "Weapon", "fields": {
             "_rounds": 12, "_fireRate": 1.5, "_damage": 3.5, "_reloadTime": 4}}]}]},
          {"name": "Info", "components": [{"type": "RecruiterInfo", "fields": {"_name": "Veteran",
            )" + soldierField +
                      R"( "_openFromLevel": 1}}]},
          {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
           "children": [{"name": "Card", "components": [{"type": "RectTransform"},
             {"type": "RecruiterSlot", "fields": {"_recruiter": {"ref": "Info"},
               "_healthText": {"ref": "Canvas/Card/Health"},
               "_damageText": {"ref": "Canvas/Card/Damage"},
               "_fireRateText": {"ref": "Canvas/Card/Rate"},
               "_roundsText": {"ref": "Canvas/Card/Rounds"},
               "_reloadTimeText": {"ref": "Canvas/Card/Reload"}}}],
             "children": [
               {"name": "Health", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "Damage", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "Rate", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "Rounds", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "Reload", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
             ]}]}]})");
        // The labels are read after one frame, which gives the slot time to fill them in.
        StepFrames(1);
    }
};

TEST_F(RecruiterCard, ShowsTheValuesOfItsSoldierTemplate) {
    LoadCard(R"("_soldier": {"ref": "Veteran"},)");
    EXPECT_EQ(Label("Health"), "140");
    EXPECT_EQ(Label("Damage"), "3.5");
    // The raw fields gain units on the card: a fire rate of 1.5 reads 1.5/s and a reload time of 4
    // reads 4s, while whole numbers such as 140 show no decimals.
    EXPECT_EQ(Label("Rate"), "1.5/s");
    EXPECT_EQ(Label("Rounds"), "12");
    EXPECT_EQ(Label("Reload"), "4s");
    // The follow distance has no label in this scene, so it is read from the info component
    // directly.
    EXPECT_FLOAT_EQ(Find("Info").GetComponent<RecruiterInfo>()->FollowDistance(), 4.5f);
}

TEST_F(RecruiterCard, WithoutASoldierTheCardSaysSoOnceAndShowsNoValues) {
    LoadCard("");
    EXPECT_EQ(Label("Health"), "");
    // Five labels lack a value, yet a single error line is expected. The size is asserted first
    // because front() on an empty list is undefined.
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_NE(errorLines.front().find("names no soldier"), std::string::npos) << errorLines.front();
}

}  // namespace
