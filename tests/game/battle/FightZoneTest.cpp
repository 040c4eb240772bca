/*
 * Checks how fight zones are ordered, started, won and lost, and how their results end the raid.
 * Each test describes its zones as scene text, which Load() joins and loads before it subscribes
 * to the manager and the game. Their callbacks write one line per event into a shared list, so
 * comparing the whole list checks order and also catches events that should not happen. Load() has
 * to come first in a test, since it sets the manager and the subscriptions; StartGame() then opens
 * the first zone, and kills or direct death calls drive the rest.
 */
#include "game/battle/FightZone.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/FightZoneManager.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace {

// A zone object named `name` with one standing enemy (no model, no agent) below it per entry of
// `enemies`, far from the column.
std::string Zone(const std::string& name, const std::vector<std::string>& enemies) {
    // Names are pasted in without escaping, so they must not contain quotes or backslashes. An
    // empty list gives "children": [], a zone with no enemies.
    std::string children;
    for (const std::string& enemy : enemies) {
        // The comma goes before every entry but the first. The raw string here ends at its first
        // closing bracket and quote, so it holds {"name": " and the enemy's name follows directly.
        children += (children.empty() ? "" : ",") + std::string(R"({"name": ")") + enemy +
                    R"(", "position": [0, 0, 40], "components": [{"type": "Enemy"}]})";
    }
    return R"({"name": ")" + name + R"(", "components": [{"type": "FightZone"}], "children": [)" +
           children + "]}";
}

const std::string kManager = R"({"name": "Fight Zone Manager",
                                 "components": [{"type": "FightZoneManager"}]})";

class FightZoneTest : public EnemyWorld {
protected:
    // The manager is always the first object, so each zone can be added with a leading comma, even
    // when it is the only one. Subscribing happens after loading, so nothing raised during the
    // load is recorded.
    void Load(const std::vector<std::string>& zones) {
        std::string objects = kManager;
        for (const std::string& zone : zones)
            objects += "," + zone;
        LoadRaid(objects);
        manager = FightZoneManager::Instance();
        manager->OnZoneActivate.Subscribe(
            [this](FightZone& zone) { events.push_back("start " + zone.GetGameObject().Name()); });
        // WinFight() is read inside the callback, so the zone must have settled its result before
        // it reports its end.
        manager->OnZoneDeactivate.Subscribe([this](FightZone& zone) {
            events.push_back((zone.WinFight() ? "won " : "lost ") + zone.GetGameObject().Name());
        });
        game->OnWinGame.Subscribe([this] { events.push_back("raid won"); });
        game->OnLoseGame.Subscribe([this] { events.push_back("raid lost"); });
    }

    FightZone& ZoneNamed(std::string_view name) { return *Find(name).GetComponent<FightZone>(); }
    // The path includes the zone, as in "Fight Zone 1/A". The tests count on one hit of 100 being
    // deadly.
    void Kill(std::string_view path) { EnemyNamed(path).BulletHit(100, {0, 0, 1}); }

    FightZoneManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(FightZoneTest, ZonesRunInTheOrderOfTheNumbersInTheirNames) {
    // The load order differs from the expected one on purpose. Sorting by text would put "Zone 10"
    // before "Zone (2)", and sorting equal numbers by name would put "A 5" before "B 5".
    Load({Zone("Zone 10", {}), Zone("Zone (2)", {}), Zone("Fight Zone 1", {}), Zone("B 5", {}),
          Zone("A 5", {})});
    ASSERT_EQ(manager->TotalZones(), 5);
    std::vector<std::string> order;
    for (int i = 0; i < manager->TotalZones(); ++i)
        order.push_back(manager->Zone(i)->GetGameObject().Name());
    EXPECT_EQ(order,
              (std::vector<std::string>{"Fight Zone 1", "Zone (2)", "B 5", "A 5", "Zone 10"}))
        << "numeric order; equal numbers keep their registration order";
    EXPECT_EQ(ZoneNamed("Zone (2)").Id(), 2);
}

TEST_F(FightZoneTest, AZoneWithoutANumberIsRefusedWithOneLine) {
    // 99999999999 is beyond a 32-bit int, whose largest value is 2147483647. Such a name is
    // refused with the same message as one without digits.
    Load({Zone("Fight Zone 1", {}), Zone("Last Stand", {}), Zone("Zone 99999999999", {})});
    EXPECT_EQ(manager->TotalZones(), 1);
    EXPECT_TRUE(LogHas("Fight zone 'Last Stand' has no number in its name"));
    EXPECT_TRUE(LogHas("Fight zone 'Zone 99999999999' has no number in its name"));
}

TEST_F(FightZoneTest, ARaidWithoutZonesStartsWithOneErrorLine) {
    Load({});
    game->StartGame();
    // Three seconds is longer than the two-second delay before a raid ends, so a wrongly scheduled
    // end would show here.
    StepSeconds(3);
    EXPECT_TRUE(LogHas("No fight zone in the scene"));
    EXPECT_EQ(game->GameState(), Game::State::game);
}

// The enemies of a zone are those below it; its collectors are the living ones when it starts.
TEST_F(FightZoneTest, EachZoneFollowsItsOwnMembersAndAnEmptiedOneIsWonOnItsNextFrame) {
    Load({Zone("Fight Zone 1", {"A", "B"}), Zone("Fight Zone 2", {"C"})});
    FightZone& first = ZoneNamed("Fight Zone 1");
    FightZone& second = ZoneNamed("Fight Zone 2");
    EXPECT_EQ(first.AliveEnemies().size(), 2u);
    EXPECT_TRUE(first.AliveCivilians().empty());
    game->StartGame();
    // No frame has been stepped: the first zone starts within StartGame() itself.
    EXPECT_EQ(events, std::vector<std::string>{"start Fight Zone 1"});
    EXPECT_EQ(first.AliveCivilians(), std::vector<Collector*>{leaderCollector});
    EXPECT_TRUE(second.AliveCivilians().empty()) << "not started yet";

    Kill("Fight Zone 2/C");  // shot early: its zone is not running and does not end
    first.OnEnemyDie(EnemyNamed("Fight Zone 2/C"));  // not one of this zone's: nothing changes
    EXPECT_EQ(first.AliveEnemies().size(), 2u);
    Kill("Fight Zone 1/A");
    EXPECT_TRUE(first.Active());
    Kill("Fight Zone 1/B");
    // The last kill ends the first zone and starts the second in the same call. The second starts
    // with its only enemy already dead and stays active until the next frame notices.
    EXPECT_EQ(events, (std::vector<std::string>{"start Fight Zone 1", "won Fight Zone 1",
                                                "start Fight Zone 2"}));
    EXPECT_TRUE(second.Active());
    StepFrames(1);
    EXPECT_FALSE(second.Active());
    EXPECT_TRUE(second.WinFight());
    EXPECT_EQ(events.back(), "won Fight Zone 2");
}

// The end comes 2 s of real time after the last zone, however slow the game runs.
TEST_F(FightZoneTest, TheRaidEndsTwoRealSecondsAfterTheLastZoneWonIfAnyZoneWasWon) {
    Load({Zone("Fight Zone 1", {"A"}), Zone("Fight Zone 2", {"B"})});
    game->StartGame();
    // Reporting the death directly loses the zone while the collector itself stays alive, so the
    // raid goes on and the next zone can open.
    ZoneNamed("Fight Zone 1").OnCivilDie(*leaderCollector);  // the zone's column is gone
    EXPECT_EQ(events.back(), "start Fight Zone 2");
    // At a tenth of the speed, the 2.05 s stepped below are only about 0.2 s of game time, so a
    // delay counted in game time would not be over.
    engine::Time::SetTimeScale(0.1f);
    Kill("Fight Zone 2/B");
    StepSeconds(1.95f);
    EXPECT_EQ(game->GameState(), Game::State::game);
    StepSeconds(0.1f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"start Fight Zone 1", "lost Fight Zone 1",
                                        "start Fight Zone 2", "won Fight Zone 2", "raid won"}));
}

TEST_F(FightZoneTest, AllZonesLostLoseTheRaidTwoSecondsLater) {
    Load({Zone("Fight Zone 1", {"A"})});
    game->StartGame();
    ZoneNamed("Fight Zone 1").OnCivilDie(*leaderCollector);
    StepSeconds(1.9f);
    EXPECT_EQ(game->GameState(), Game::State::game);
    StepSeconds(0.2f);
    EXPECT_EQ(events.back(), "raid lost");
}

TEST_F(FightZoneTest, TheColumnsLastDeathEndsTheRaidAndOpensNoFurtherZone) {
    Load({Zone("Fight Zone 1", {"A"}), Zone("Fight Zone 2", {"B"})});
    game->StartGame();
    // Here the only collector really dies. The raid is lost at once, before the zone reports its
    // own loss, and the three seconds that follow must add no second ending.
    leaderCollector->EnemyHit(EnemyNamed("Fight Zone 1/A"), 1000, true);
    StepSeconds(3);
    EXPECT_EQ(events,
              (std::vector<std::string>{"start Fight Zone 1", "raid lost", "lost Fight Zone 1"}));
    EXPECT_FALSE(ZoneNamed("Fight Zone 2").Active());
}

TEST_F(FightZoneTest, APendingEndNeverReachesTheNextScenesRaid) {
    Load({Zone("Fight Zone 1", {"A"})});
    game->StartGame();
    Kill("Fight Zone 1/A");
    // Half of the two-second delay has passed when the scene changes. The two seconds stepped
    // afterwards go well past the moment the old end was due.
    StepSeconds(1);
    LoadSceneText(R"({"objects": [{"name": "Game", "components": [{"type": "Game"}]}]})");
    Game* next = Game::Instance();
    // From here on only next is used, because game still holds the previous scene's object.
    ASSERT_NE(next, game);
    next->StartGame();
    StepSeconds(2);
    EXPECT_EQ(next->GameState(), Game::State::game);
}

}  // namespace
