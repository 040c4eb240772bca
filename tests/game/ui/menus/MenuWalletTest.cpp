/*
 * Opens the start menu with chosen savings and reads the wallet's two labels back as text. The
 * cases cover the first display, a purchase made in the squad window, and the debug panel's
 * grants, all through the fixture's path lookups.
 */
#include <string>

#include "engine/core/SceneManager.h"
#include "game/core/Currency.h"
#include "game/debug/DebugPanel.h"
#include "tests/game/ui/menus/MenuWorld.h"

namespace {

constexpr const char* kWallet = "Raid Screens/Menu Panel/Wallet";

class MenuWalletTest : public MenuWorld {
protected:
    std::string Money() { return TextOf(std::string(kWallet) + "/Money Text"); }
    std::string Gears() { return TextOf(std::string(kWallet) + "/Gears Text"); }
};

TEST_F(MenuWalletTest, TheStartMenuShowsBothCounters) {
    OpenLevel({.level = 1, .copRecruited = true, .money = 120, .gears = 35});
    ASSERT_TRUE(Shown(kWallet));
    EXPECT_EQ(Money(), "120");
    EXPECT_EQ(Gears(), "35");
}

// Prices and what the player holds are seen together, and a purchase shows at once.
TEST_F(MenuWalletTest, StaysInViewWithAWindowOpenAndFollowsAPurchase) {
    OpenLevel({.level = 1, .copRecruited = true, .money = 400, .gears = 35});
    Tap(std::string(kMenu) + "/Squad Button");
    ASSERT_TRUE(Shown(kSquadWindow));
    // The expected 250 is the 400 held less a card price of 150; the wallet is read straight after
    // the tap, with the squad window never closed.
    Tap(std::string(kCard) + "/Buy Button");
    EXPECT_EQ(Money(), "250");
    EXPECT_TRUE(Shown(kWallet));
}

TEST_F(MenuWalletTest, TheDebugGrantShowsAtOnce) {
    OpenLevel({.level = 1, .money = 5, .gears = 7});
    auto* debug = engine::SceneManager::FindObjectOfType<DebugPanel>(true);
    ASSERT_NE(debug, nullptr);
    debug->OnGet1000Money_BtnClick();
    debug->OnGet1000Gears_BtnClick();
    // No frame is stepped after the clicks, so the labels must change within the grant calls
    // themselves: 5 + 1000 and 7 + 1000.
    EXPECT_EQ(Money(), "1005") << "before the next frame";
    EXPECT_EQ(Gears(), "1007");
}

}  // namespace
