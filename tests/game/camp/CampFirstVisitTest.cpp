// What a newcomer meets first in the shipped camp: the fuel's pace, the hand hint, and the stick
// stepping back while paying.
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

// Loads the shipped camp at a chosen level and wallet, acts as a player would by standing
// somewhere or pressing a key, and checks how the fuel, the hint and the stick respond. The level
// and money are stored before the scene loads, so the camp starts up already knowing them.
constexpr const char* kSoldierZone = "Soldier Base/Unlock Zone";
constexpr const char* kSign = "Soldier Base/Unlock Zone/Price Widget/Sign";

class CampFirstVisitTest : public CampWorld {};

TEST_F(CampFirstVisitTest, StandingAtTheFuelFillsTheBackpackWellWithinTwentySeconds) {
    Visit(1, 0);
    Teleport(Get<CampFuelBase>("Fuel Station").StoragePosition());
    float seconds = 0;
    // The 20 s limit ends the loop if cans stop coming, so a stall fails the check below instead
    // of hanging.
    while (Get<Backpack>("Player/Backpack").Count() < CampTutorialArrow::kHelicopterCount &&
           seconds < 20) {
        StepFrames(1);
        seconds += kFrame;
    }
    EXPECT_LT(seconds, 15) << "five cans take " << seconds << " s of standing";
}

TEST_F(CampFirstVisitTest, TheHandHintHidesWhenTheKeysWalk) {
    Visit(3, 0);
    ASSERT_TRUE(Find("Camp Canvas/Hand Hint").ActiveSelf());
    engine::Input::SetKey(engine::Key::W, true);
    StepFrames(1);
    engine::Input::SetKey(engine::Key::W, false);
    EXPECT_FALSE(Find("Camp Canvas/Hand Hint").ActiveSelf());
}

TEST_F(CampFirstVisitTest, TheStickFadesWhilePayingAndComesBack) {
    // At level 5 the soldier zone is open for payment, and 5000 coins outlast the 0.3 s of
    // standing, so the zone is still paying when the stick is checked.
    Visit(5, 5000);
    const auto& group = Get<engine::CanvasGroup>("Stick Canvas/Stick/Base");
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    StandIn(kSoldierZone, 0.3f);
    ASSERT_TRUE(Get<CampStickFade>("Stick Canvas/Stick").AnyZonePaying());
    EXPECT_NEAR(group.Alpha(), CampStickFade::kPayingAlpha, 1e-4f);
    Teleport({0, 0, 0});
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

}  // namespace
