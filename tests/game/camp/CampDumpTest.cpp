// The scrap dump of the shipped camp: workers, the gear pile and its room, saved state.
#include "game/camp/CampDumpBase.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/camp/CampDumpWorker.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "tests/game/camp/CampWorld.h"

namespace {

// Loads the shipped camp from preset saved counts, runs it in simulated time, and compares the
// dump, its gear pile and the store. The helper writes the saves first, then loads the scene,
// steps one frame and fetches the dump and pile pointers; these belong to that scene, so they must
// be fetched again after another load. Two tests skip the helper: one times a lone worker, the
// other needs the dump still locked.
class CampDumpTest : public CampWorld {
protected:
    void Load(int workers, int gearsOnPile = 0) {
        // A left price of zero means the dump is already bought, so its base is active. It has to
        // be stored before the scene loads, as do the two counts below.
        engine::Prefs::SetInt(KeySave::campDumpUnlockLeftPrice, 0);
        KeySave::SetInt(KeySave::dumpWorkers, workers);
        KeySave::SetInt(KeySave::dumpGearsInStorage, gearsOnPile);
        LoadCamp();
        StepFrames(1);
        dump = &Get<CampDumpBase>("Scrap Dump");
        pile = dump->Storage();
    }
    bool FullSign() { return Find("Scrap Dump/Base/Gear Pile/Full Sign").ActiveSelf(); }

    CampDumpBase* dump = nullptr;
    CollectableStorage* pile = nullptr;
};

TEST_F(CampDumpTest, WithoutWorkersNothingIsMadeAndOneGearShowsTheFullSign) {
    Load(0);
    StepSeconds(10);
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_FALSE(FullSign());
    // No workers would mean no places at all, but the room counts as at least one, so this single
    // saved gear is kept and already fills the pile.
    Load(0, 1);
    EXPECT_TRUE(FullSign()) << "room counts as at least one";
}

TEST_F(CampDumpTest, TwoWorkersFillTenPlacesAndTakingOneStartsAWorkerAgain) {
    Load(2);
    ASSERT_EQ(dump->Workers().size(), 2u);
    for (CampDumpWorker* worker : dump->Workers()) {
        EXPECT_TRUE(worker->IsExtracting());
        EXPECT_TRUE(worker->GetComponentInChildren<engine::Animator>()->GetBool("extract"));
    }
    // Each gear takes 3.2 to 4.8 s: ten gears by two workers within 25 s.
    StepSeconds(4.8f);
    // Both first gears are done by 4.8 s, and no second one can be done before 6.4 s, so the count
    // is two whatever times were drawn.
    EXPECT_EQ(pile->Count(), 2);
    StepSeconds(25);
    EXPECT_EQ(pile->Count(), 10);
    EXPECT_EQ(dump->ExtractInProgress(), 0);
    EXPECT_TRUE(FullSign());
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpGearsInStorage), 10);

    // The character takes the pile; its gears are credited and the workers dig again.
    Teleport(pile->GetTransform().Position());
    // The counts below rest on this stay being just long enough for one gear.
    StepSeconds(0.05f);
    Teleport({0, 0, 0});
    StepFrames(2);
    EXPECT_EQ(pile->Count(), 9);
    EXPECT_EQ(Currency::Gears(), 1);
    // One free place starts one of the two idle workers: 9 gears on the pile and 1 in progress
    // make up the room of 10.
    EXPECT_EQ(dump->ExtractInProgress(), 1);
    EXPECT_FALSE(FullSign());
}

TEST_F(CampDumpTest, ARestartRefillsTheSavedPileWithoutFlights) {
    Load(1, 7);
    // The pile is full again after the single frame that the helper steps. One worker gives room
    // for five, yet the saved seven are not trimmed to that.
    EXPECT_EQ(pile->Count(), 7);
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpGearsInStorage), 7);
    EXPECT_TRUE(FullSign()) << "seven gears on a pile with room for five";
    EXPECT_EQ(dump->ExtractInProgress(), 0);
}

TEST_F(CampDumpTest, SavedCountsBeyondThePointsAndTheRoomAreClampedAndKeptInTheStore) {
    Load(INT_MAX, 100000);
    EXPECT_EQ(dump->Workers().size(), 7u);
    EXPECT_EQ(dump->WorkerCount(), 7);
    EXPECT_EQ(pile->Count(), 35) << "seven workers fill five places each";
    EXPECT_TRUE(FullSign());
    EXPECT_TRUE(LogHas("Saved \"dumpWorkers\" is 2147483647, outside 0 ... 7: using 7"));
    EXPECT_TRUE(LogHas("Saved \"dumpGearsInStorage\" is 100000, outside 0 ... 35: using 35"));
    EXPECT_EQ(logLines.size(), 2u);
    EXPECT_FALSE(dump->BuyWorkerZone()->GetGameObject().ActiveSelf());
    StepSeconds(2);
    // Clamping changes what the running camp uses, not what is saved: the pile is full, nothing is
    // made or taken, and both raw values still stand after two seconds.
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpWorkers), INT_MAX);
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpGearsInStorage), 100000);

    // Taking a gear changes the pile: the store then holds what lies there.
    Teleport(pile->GetTransform().Position());
    StepSeconds(0.05f);
    Teleport({0, 0, 0});
    StepFrames(2);
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpGearsInStorage), pile->Count());
}

TEST_F(CampDumpTest, BuyingWorkersUpToTheSeventhThenTheZoneGoes) {
    Load(6);
    EXPECT_EQ(dump->BuyWorkerZone()->LeftPrice(), 376);
    Currency::SetMoney(376);
    Teleport(dump->BuyWorkerZone()->GetTransform().Position());
    StepSeconds(8);
    EXPECT_EQ(KeySave::GetInt(KeySave::dumpWorkers), 7);
    EXPECT_EQ(dump->Workers().size(), 7u);
    EXPECT_FALSE(dump->BuyWorkerZone()->GetGameObject().ActiveSelf());
    EXPECT_EQ(Get<engine::Text>("Scrap Dump/Base/Sign/Count").GetText(), "7 / 7");
}

TEST_F(CampDumpTest, PartialPaymentTowardsAWorkerSurvivesARestart) {
    Load(1);
    Currency::SetMoney(50);
    Teleport(dump->BuyWorkerZone()->GetTransform().Position());
    StepSeconds(1.5f);
    // All 50 coins go in and 20 of the 70 stay due. The store holds that remainder, and the
    // reloaded zone asks for it instead of the full price.
    EXPECT_EQ(KeySave::GetInt(KeySave::campDumpWorkerUnlockLeftPrice), 70 - 50);
    RestartCamp();
    StepFrames(1);
    EXPECT_EQ(Get<CampDumpBase>("Scrap Dump").BuyWorkerZone()->LeftPrice(), 70 - 50);
}

// A worker of the default 4 s per gear, asked again as soon as it finishes: each gear takes
// 3.2 to 4.8 s, spread over the whole range.
TEST_F(CampDumpTest, EachGearTakesTheExtractTimeGiveOrTakeAFifth) {
    auto& worker = engine::GameObject::Create("Worker").AddComponent<CampDumpWorker>();
    std::vector<double> durations;
    double asked = 0;
    double finished = 0;
    const auto ask = [&] {
        // The start time is noted before the request, and the callback writes the finish time
        // through a reference, so both must outlive the worker's current gear.
        asked = engine::Time::Seconds();
        worker.ExtractGear([&](CampDumpWorker&) { finished = engine::Time::Seconds(); });
    };
    ask();
    while (durations.size() < 40) {
        StepFrames(1);
        if (!worker.IsExtracting()) {
            durations.push_back(finished - asked);
            ask();
        }
    }
    const auto [shortest, longest] = std::minmax_element(durations.begin(), durations.end());
    EXPECT_GE(*shortest, 4 * 0.8 - 1e-4);
    // The upper bound allows one extra frame because a finish is only noticed when a frame runs:
    // 4.8 s plus a frame. The lower bound, 3.2 s, needs no such allowance.
    EXPECT_LE(*longest, 4 * 1.2 + kFrame + 1e-4);
    // With an even spread, forty draws would all miss the lowest 0.3 s of the 1.6 s range about
    // once in 4000 runs; the same holds for the top.
    EXPECT_LT(*shortest, 3.5) << "the spread reaches well down";
    EXPECT_GT(*longest, 4.5) << "and well up";
}

TEST_F(CampDumpTest, LockedDumpSellsItselfForGears) {
    Currency::SetGears(100);
    LoadCamp();
    StepFrames(1);
    auto& locked = Get<CampDumpBase>("Scrap Dump");
    EXPECT_FALSE(Find("Scrap Dump/Base").ActiveSelf());
    Teleport(locked.GetUnlockZone()->GetTransform().Position());
    StepSeconds(1.5f);
    // The dump is paid for in gears, and the 100 set before loading cover the price exactly.
    EXPECT_EQ(Currency::Gears(), 0);
    EXPECT_TRUE(locked.IsUnlocked());
    EXPECT_TRUE(Find("Scrap Dump/Base").ActiveSelf());
}

}  // namespace
