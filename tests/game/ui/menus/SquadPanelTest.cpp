/*
 * Drives the squad window from the menu: what a recruiter's card shows, what buying changes in the
 * money, the save and the live column of soldiers, and when a card is locked. Most tests tap
 * through a shipped level, opening the window first and then pressing the card's button. The lock
 * cases build a small scene of their own, so that the recruiter's opening level can be chosen
 * freely.
 */
#include <string>

#include "game/core/Currency.h"
#include "game/defenders/SoldierManager.h"
#include "game/ui/menus/RecruiterSlot.h"
#include "tests/game/ui/menus/MenuWorld.h"

namespace {

class SquadPanelTest : public MenuWorld {
protected:
    std::string Card(const std::string& child) { return std::string(kCard) + "/" + child; }

    // The card's controls can be tapped only once this window is open. A failed ASSERT in here
    // leaves just the helper, and the calling test runs on.
    void OpenSquad() {
        Tap(std::string(kMenu) + "/Squad Button");
        ASSERT_TRUE(Shown(kSquadWindow));
    }
};

TEST_F(SquadPanelTest, ACardShowsItsRecruiter) {
    OpenLevel({.level = 1, .copRecruited = true, .money = 500});
    OpenSquad();
    EXPECT_EQ(TextOf(Card("Name Text")), "Rifleman");
    EXPECT_EQ(TextOf(Card("Health Text")), "100");
    EXPECT_EQ(TextOf(Card("Fire Rate Text")), "2/s");
    EXPECT_EQ(TextOf(Card("Reload Text")), "2.5s");
    EXPECT_EQ(TextOf(Card("Buy Button/Price Text")), "150");
    EXPECT_FALSE(Shown(Card("Lock Panel")));
}

TEST_F(SquadPanelTest, BuyingSpendsThePriceAndTheRecruitJoinsTheColumn) {
    OpenLevel({.level = 1, .copRecruited = true, .money = 500});
    OpenSquad();
    Tap(Card("Buy Button"));
    // 500 less the price of 150. The save and the column must agree with it: one soldier recorded,
    // one alive in the level.
    EXPECT_EQ(Currency::Money(), 350);
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveSoldiers), 1);
    ASSERT_EQ(SoldierManager::Instance()->Soldiers().size(), 1u);
    EXPECT_NE(SoldierManager::Instance()->Soldiers()[0].Get(), nullptr);
    EXPECT_TRUE(Shown(Card("Bought")));
    EXPECT_FALSE(Shown(Card("Buy Button")));

    // The buy button is hidden by now, so the handler is called directly to show that the slot
    // itself refuses a second sale.
    Get<RecruiterSlot>(kCard).OnBuy_BtnClick();
    EXPECT_EQ(Currency::Money(), 350) << "one recruit per card and menu";
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveSoldiers), 1);
}

TEST_F(SquadPanelTest, ANewRecruitJoinsTheArcBehindTheLeader) {
    // OpenLevel does not write this key, so the saved soldier is in the level before the purchase
    // and the new one becomes the second.
    KeySave::SetInt(KeySave::aliveSoldiers, 1);
    OpenLevel({.level = 1, .copRecruited = true, .money = 500});
    OpenSquad();
    Tap(Card("Buy Button"));
    const auto& soldiers = SoldierManager::Instance()->Soldiers();
    ASSERT_EQ(soldiers.size(), 2u);
    const engine::Vec3 a = soldiers[0].Get()->GetTransform().Position();
    const engine::Vec3 b = soldiers[1].Get()->GetTransform().Position();
    // Two places 90 degrees apart on an arc of radius r lie about 1.41 r from each other, so a
    // distance above 4 needs a radius over 2.8 and soldiers that really stand at both ends.
    EXPECT_GT(engine::math::Distance(a, b), 4) << "laid out again for two: -45 and +45 degrees";
}

TEST_F(SquadPanelTest, WithoutTheMoneyTheButtonIsGreyAndBuysNothing) {
    // 100 is short of the price of 150; the tap still lands on the grey button, and money, save
    // and column must all stay as they were.
    OpenLevel({.level = 1, .copRecruited = true, .money = 100});
    OpenSquad();
    EXPECT_FLOAT_EQ(ColorOf(Card("Buy Button")).r, 0.5f);
    Tap(Card("Buy Button"));
    EXPECT_EQ(Currency::Money(), 100);
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveSoldiers), 0);
    EXPECT_TRUE(SoldierManager::Instance()->Soldiers().empty());
}

// The recruit walkthrough: the squad button, then the free recruit's buy button.
TEST_F(SquadPanelTest, TheTutorialsRecruitIsFreeAndSavesItsFlag) {
    // copRecruited keeps its default of false, which with one won level starts the walkthrough.
    // With no money at all, the purchase can only succeed if it is free.
    OpenLevel({.level = 1, .money = 0});
    ASSERT_TRUE(Shown(kMenuHint));
    Tap(std::string(kMenuHint) + "/Ring");
    ASSERT_TRUE(Shown(kSquadWindow));
    ASSERT_TRUE(Shown(kMenuHint)) << "now on the buy button";
    // The ring has moved on to the card's buy button, so this second tap buys the recruit; the
    // flag saved with it ends the highlight.
    Tap(std::string(kMenuHint) + "/Ring");
    EXPECT_TRUE(Tutorial::CopRecruited());
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveSoldiers), 1);
    EXPECT_EQ(Currency::Money(), 0);
    EXPECT_FALSE(Shown(kMenuHint));
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
}

// A card of its own, in a scene of its own, for each saved level.
class CardLock : public MenuWorld, public ::testing::WithParamInterface<int> {};

TEST_P(CardLock, OpensAtTheRecruitersLevel) {
    const int savedLevel = GetParam();
    KeySave::SetInt(KeySave::level, savedLevel);
    // The references are object paths. The lock starts inactive and the buy button active, so a
    // locked card has to switch both, while an open one may leave them alone.
    LoadSceneText(R"({"objects": [
      {"name": "Veteran", "components": [{"type": "RecruiterInfo", "fields": {"_name": "Veteran",
        "_openFromLevel": 5}}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [{"name": "Squad", "components": [{"type": "RectTransform"}, {"type": "SquadPanel"}],
        "children": [{"name": "Card", "components": [{"type": "RectTransform"},
          {"type": "RecruiterSlot", "fields": {"_recruiter": {"ref": "Veteran"},
            "_notAvailableText": {"ref": "Canvas/Squad/Card/Lock/Text"},
            "_lockPanel": {"ref": "Canvas/Squad/Card/Lock"},
            "_buyButton": {"ref": "Canvas/Squad/Card/Buy"},
            "_nameText": {"ref": "Canvas/Squad/Card/Name"}}}],
          "children": [
            {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "UIImage"}]},
            {"name": "Lock", "active": false, "components": [{"type": "RectTransform"}],
             "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}
          ]}]}]}]})");
    StepFrames(1);
    // The save counts won levels, so a recruiter opening from level 5 is available once 4 are won:
    // 3 keeps the card locked, 4 opens it.
    const bool open = savedLevel >= 4;
    EXPECT_EQ(Get<RecruiterSlot>("Canvas/Squad/Card").Unlocked(), open);
    // With a single card in the squad, the panel has an open card exactly when this one is
    // unlocked.
    EXPECT_EQ(Get<SquadPanel>("Canvas/Squad").HasOpenCard(), open);
    EXPECT_EQ(Shown("Canvas/Squad/Card/Lock"), !open);
    EXPECT_EQ(Shown("Canvas/Squad/Card/Buy"), open);
    if (open)
        EXPECT_EQ(TextOf("Canvas/Squad/Card/Name"), "Veteran");
    else
        EXPECT_EQ(TextOf("Canvas/Squad/Card/Lock/Text"), "Unlock level 5");
}

// 3 and 4 lie on either side of the border, and 7 shows that the card stays open beyond it.
INSTANTIATE_TEST_SUITE_P(SavedLevels, CardLock, ::testing::Values(0, 1, 2, 3, 4, 7));

}  // namespace
