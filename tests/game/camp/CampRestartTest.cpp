// A camp stopped in the middle of a pay-in (the process killed) resumes the partial price: every
// payment step is on disk by the end of its frame.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/camp/CampSoldierBase.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "tests/game/camp/CampWorld.h"

namespace {

class CampRestartTest : public CampWorld {
protected:
    CampRestartTest() { std::filesystem::create_directories(dir); }
    ~CampRestartTest() override {
        engine::Prefs::Install(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::unique_ptr<engine::PrefsStore> OpenStore() {
        std::string error;
        auto store = engine::PrefsStore::Open(dir / "progress.db", error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rotorguard-camp-" + std::to_string(::getpid()));
};

TEST_F(CampRestartTest, AKillInTheMiddleOfAPayInResumesThePartialPrice) {
    engine::Prefs::Install(OpenStore());
    engine::Prefs::SetInt(KeySave::campSoldierBaseUnlockLeftPrice, 0);
    KeySave::SetInt(KeySave::aliveSoldiers, 3);
    Currency::SetMoney(500);
    LoadCamp();
    StepFrames(1);
    const UnlockZone& zone = *Get<CampSoldierBase>("Soldier Base").BuySoldierZone();
    const int price = zone.LeftPrice();
    Teleport(zone.GetTransform().Position());
    StepSeconds(0.8f);
    const int left = zone.LeftPrice();
    ASSERT_GT(left, 0);
    ASSERT_LT(left, price);

    // What a second process finds on disk now, with this one never shut down.
    std::unique_ptr<engine::PrefsStore> disk = OpenStore();
    EXPECT_EQ(disk->GetInt(KeySave::campSoldierUnlockLeftPrice, 0), left);
    EXPECT_EQ(disk->GetInt(KeySave::money, 0), 500 - (price - left));

    // Started again on what the disk holds, the zone asks for the rest.
    engine::Prefs::Install(std::move(disk));
    RestartCamp();
    StepFrames(1);
    EXPECT_EQ(Get<CampSoldierBase>("Soldier Base").BuySoldierZone()->LeftPrice(), left);
}

}  // namespace
