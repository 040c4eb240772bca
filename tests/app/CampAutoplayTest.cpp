// The camp autoplay plays the shipped camp through the stick and the play button.
#include "app/CampAutoplay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentSceneSource.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "game/core/LevelLoader.h"
#include "tests/support/TestWorld.h"

namespace {

class CampAutoplayTest : public TestWorld {
protected:
    // Plays the camp from its first frame until it has handed over to a raid, at most `seconds`.
    void PlayCamp(float seconds) {
        std::string error;
        auto source = engine::ContentSceneSource::FromBuildFile(error);
        ASSERT_NE(source, nullptr) << error;
        runtime.SetSceneSource(std::move(source));
        ASSERT_TRUE(runtime.LoadSceneNow(engine::SceneManager::BuildIndexOf("camp"), error))
            << error;
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && engine::SceneManager::ActiveSceneName() == "camp"; ++i) {
            StepFrames(1);
            camp.AfterFrame();
        }
    }

    CampAutoplay camp;
};

TEST_F(CampAutoplayTest, SpendsTheWalletFuelsTheHelicopterAndTakesOff) {
    KeySave::SetInt(KeySave::level, 3);
    Currency::SetMoney(700);
    Currency::SetGears(100);
    PlayCamp(240);
    EXPECT_TRUE(camp.TookOff()) << camp.Report();
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(),
              LevelLoader::LevelBuildIndex(3, engine::SceneManager::SceneCount()))
        << "the next raid, through the level loader";
    // Three bases (two for money, the dump for gears), then recruits and upgrades.
    EXPECT_EQ(engine::Prefs::GetInt(KeySave::campDumpUnlockLeftPrice, -1), 0) << camp.Report();
    EXPECT_EQ(engine::Prefs::GetInt(KeySave::campSoldierBaseUnlockLeftPrice, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(KeySave::campCollectorBaseUnlockLeftPrice, -1), 0);
    EXPECT_GE(KeySave::GetInt(KeySave::aliveSoldiers) + KeySave::GetInt(KeySave::aliveCollectors) +
                  KeySave::GetInt(KeySave::dumpWorkers),
              2)
        << camp.Report();
    EXPECT_LT(Currency::Money(), 100) << camp.Report();
    EXPECT_NE(camp.Report().find("took_off=yes"), std::string::npos);
}

TEST_F(CampAutoplayTest, BuysOneOfEachKindBeforeASecondOfAny) {
    KeySave::SetInt(KeySave::level, 3);
    engine::Prefs::SetInt(KeySave::campSoldierBaseUnlockLeftPrice, 0);
    engine::Prefs::SetInt(KeySave::campCollectorBaseUnlockLeftPrice, 0);
    // A soldier and a collector for money (a second soldier would cost 70), an upgrade for
    // gears: saving money up for the soldier does not hold the gears back.
    Currency::SetMoney(50 + 50 + 30);
    Currency::SetGears(80);
    PlayCamp(240);
    EXPECT_TRUE(camp.TookOff()) << camp.Report();
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveSoldiers), 1) << camp.Report();
    EXPECT_EQ(KeySave::GetInt(KeySave::aliveCollectors), 1) << camp.Report();
    EXPECT_EQ(KeySave::GetInt(KeySave::helicopterLevel), 1) << camp.Report();
    EXPECT_EQ(Currency::Money(), 30);
    EXPECT_EQ(Currency::Gears(), 0);
}

TEST_F(CampAutoplayTest, AFullSquadLeavesTheMoneyToMoreDumpWorkers) {
    KeySave::SetInt(KeySave::level, 10);
    engine::Prefs::SetInt(KeySave::campSoldierBaseUnlockLeftPrice, 0);
    engine::Prefs::SetInt(KeySave::campCollectorBaseUnlockLeftPrice, 0);
    engine::Prefs::SetInt(KeySave::campDumpUnlockLeftPrice, 0);
    KeySave::SetInt(KeySave::aliveSoldiers, 5);
    KeySave::SetInt(KeySave::aliveCollectors, 5);
    KeySave::SetInt(KeySave::dumpWorkers, 5);
    // The sixth and seventh workers: 50 times 1.4 to the fifth and sixth power.
    Currency::SetMoney(269 + 376 + 20);
    PlayCamp(240);
    EXPECT_TRUE(camp.TookOff()) << camp.Report();
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpWorkers), 7) << camp.Report();
    EXPECT_EQ(Currency::Money(), 20) << camp.Report();
}

}  // namespace
