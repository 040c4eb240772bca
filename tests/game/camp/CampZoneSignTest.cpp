// The zone signs of the shipped camp say why a zone takes nothing: a lock and what opens it, or
// what the wallet lacks.
#include <string>

#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/camp/Backpack.h"
#include "game/camp/CampFuelBase.h"
#include "game/camp/CampStickFade.h"
#include "game/camp/UnlockZoneNotice.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "game/tutorial/CampTutorialArrow.h"
#include "tests/game/camp/CampWorld.h"

namespace {

// Loads the shipped camp at a chosen level and wallet and reads what the soldier zone's sign
// shows: the lock, the price or the shortfall. The level decides between lock and price; the
// wallet and the character standing in the zone decide whether the shortfall appears.
constexpr const char* kSoldierZone = "Soldier Base/Unlock Zone";
constexpr const char* kSign = "Soldier Base/Unlock Zone/Price Widget/Sign";

class CampZoneSignTest : public CampWorld {};

TEST_F(CampZoneSignTest, ALockedZoneShowsALockAndWhatOpensIt) {
    // 500 coins are in the wallet, so it is the level, not a lack of money, that keeps the zone
    // locked.
    Visit(1, 500);
    EXPECT_TRUE(Shown(std::string(kSign) + "/Lock"));
    EXPECT_FALSE(Shown(std::string(kSign) + "/Price Panel"));
    EXPECT_EQ(TextOf(std::string(kSign) + "/Lock/Reason"),
              CampTutorialArrow::kFuelLessonLockReason);
}

TEST_F(CampZoneSignTest, AnOpenZoneShowsItsPriceAndNoLock) {
    Visit(5, 500);
    EXPECT_FALSE(Shown(std::string(kSign) + "/Lock"));
    EXPECT_TRUE(Shown(std::string(kSign) + "/Price Panel"));
    EXPECT_FALSE(Shown(std::string(kSign) + "/Need"));
}

TEST_F(CampZoneSignTest, StandingWithoutEnoughShowsTheShortfallAndShakesThePrice) {
    Visit(5, 10);
    const auto& zone = Get<UnlockZone>(kSoldierZone);
    // The price is read before any payment. The ten coins go in first, so the sign then names the
    // price less ten, not the full price.
    const int price = zone.LeftPrice();
    StandIn(kSoldierZone, 1.5f);
    EXPECT_EQ(Currency::Money(), 0) << "what there was is paid in";
    ASSERT_TRUE(Shown(std::string(kSign) + "/Need"));
    EXPECT_EQ(TextOf(std::string(kSign) + "/Need"), "need " + std::to_string(price - 10) + " more");

    Teleport({0, 0, 0});
    // Contacts follow the character's new position on a physics step, so the zone needs some
    // frames to notice that it has left.
    StepFrames(3);
    EXPECT_FALSE(Shown(std::string(kSign) + "/Need")) << "gone once the character leaves";
}

TEST_F(CampZoneSignTest, ThePriceShakesAsTheShortfallBegins) {
    Visit(5, 0);
    Teleport(Find(kSoldierZone).GetTransform().Position());
    const auto& notice = Get<UnlockZoneNotice>(kSoldierZone);
    int frames = 0;
    // Stops on the first frame with a shortfall, when the shake has just begun; waiting a fixed
    // time could miss it. The limit of 120 frames keeps the loop from hanging.
    while (notice.Shortfall() == 0 && frames++ < 120)
        StepFrames(1);
    ASSERT_GT(notice.Shortfall(), 0);
    EXPECT_TRUE(notice.IsShaking());
    StepSeconds(1);
    EXPECT_FALSE(notice.IsShaking()) << "a brief shake, not a lasting one";
}

}  // namespace
