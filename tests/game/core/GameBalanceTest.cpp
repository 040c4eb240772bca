/*
 * Drives the raid registry by hand: collectors and enemies are real components, but finishes and
 * deaths are reported by calling the registry directly. SetUpRaid builds the game and the
 * registry, lets a frame pass so that the collectors register, and then starts the raid. The tests
 * watch the win and lose events through one result string and compare the lists that the registry
 * returns.
 */
#include "game/core/GameBalance.h"

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "game/civilians/Collector.h"
#include "game/core/Game.h"
#include "game/enemies/Enemy.h"
#include "tests/support/TestWorld.h"

namespace {

// A registry, a started raid and `count` collectors that registered on their first frame.
class GameBalanceTest : public TestWorld {
protected:
    void SetUpRaid(int count) {
        game = &engine::GameObject::Create("Game").AddComponent<Game>();
        balance = &engine::GameObject::Create("Game Balance").AddComponent<GameBalance>();
        for (int i = 0; i < count; ++i) {
            auto& object = engine::GameObject::Create("Collector " + std::to_string(i));
            collectors.push_back(&object.AddComponent<Collector>());
        }
        // Registration happens in this frame, so it has to come before the raid starts and before
        // a test reports on a collector.
        StepFrames(1);
        game->StartGame();
        game->OnWinGame.Subscribe([this] { result = "won"; });
        game->OnLoseGame.Subscribe([this] { result = "lost"; });
    }

    Game* game = nullptr;
    GameBalance* balance = nullptr;
    std::vector<Collector*> collectors;
    std::string result = "none";
};

// Each step reports one collector: 'F' finished or 'D' died.
struct Step {
    // Any letter other than 'F' is taken as a death by the loop that plays the steps.
    char report;
    int collector;
};

struct EndCase {
    const char* name;
    int collectors;
    std::vector<Step> steps;
    std::string result;
    int decidingStep;  // 1-based; the result must not show before it
};

// In each row the deciding step equals the number of collectors: the raid ends once that many
// reports are in, and one finish among them is enough to win. With three collectors, one finish
// and two deaths win at step 3; with two collectors, two deaths lose at step 2.
TEST_F(GameBalanceTest, RaidEndsAsTheTableSays) {
    const std::vector<EndCase> cases = {
        {"two finish, the last on the way dies", 3, {{'F', 0}, {'F', 1}, {'D', 2}}, "won", 3},
        {"one finished, the others die", 3, {{'F', 0}, {'D', 1}, {'D', 2}}, "won", 3},
        {"nobody finished, all die", 2, {{'D', 0}, {'D', 1}}, "lost", 2},
        {"a finished one dies, one more finishes", 3, {{'F', 0}, {'D', 0}, {'F', 1}}, "won", 3},
        {"a double finish counts twice", 3, {{'F', 0}, {'F', 0}, {'F', 1}}, "won", 3},
        {"all finish", 2, {{'F', 1}, {'F', 0}}, "won", 2},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a raid of its own; the registry and game created last are the instances.
        collectors.clear();
        // The result of the previous case would otherwise fail the "none" check before the first
        // step.
        result = "none";
        SetUpRaid(c.collectors);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            EXPECT_EQ(result, "none") << "before step " << i + 1;
            Collector& collector = *collectors[static_cast<size_t>(step.collector)];
            if (step.report == 'F')
                balance->OnCivilFinish(collector);
            else
                balance->OnCivilDie(collector);
            // From the deciding step on, the result may show, so it is left to the check after the
            // loop.
            if (static_cast<int>(i) + 1 < c.decidingStep) {
                EXPECT_EQ(result, "none") << "after step " << i + 1;
            }
        }
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(GameBalanceTest, LastDeathInTheStartMenuLosesNothing) {
    game = &engine::GameObject::Create("Game").AddComponent<Game>();
    balance = &engine::GameObject::Create("Game Balance").AddComponent<GameBalance>();
    Collector& only = engine::GameObject::Create("Collector").AddComponent<Collector>();
    StepFrames(1);
    // The raid was not started, so the last death must leave the state at menu, though the
    // collector still goes from the list of the living.
    balance->OnCivilDie(only);
    EXPECT_EQ(game->GameState(), Game::State::menu);
    EXPECT_TRUE(balance->AliveCivilians().empty());
}

TEST_F(GameBalanceTest, CollectorsRegisterOnTheirFirstFrameAndListsAreCopies) {
    SetUpRaid(2);
    // Vectors compare element by element, so this also fixes the order: collectors are listed as
    // they were created.
    ASSERT_EQ(balance->AliveCivilians(), collectors);
    ASSERT_EQ(balance->DamageableEnemies().size(), 2u);
    EXPECT_EQ(balance->DamageableEnemies()[0], collectors[0]);

    auto civilians = balance->AliveCivilians();
    civilians.clear();
    EXPECT_EQ(balance->AliveCivilians().size(), 2u);

    // A dead collector leaves the living first; it stays a target until reported as such.
    balance->OnCivilDie(*collectors[0]);
    EXPECT_EQ(balance->AliveCivilians(), std::vector<Collector*>{collectors[1]});
    EXPECT_EQ(balance->DamageableEnemies().size(), 2u);
    balance->OnDamageableEnemyDie(*collectors[0]);
    EXPECT_EQ(balance->DamageableEnemies(), std::vector<IDamageableEnemy*>{collectors[1]});
    // Removing what is not there changes nothing.
    balance->OnDamageableEnemyDie(*collectors[0]);
    EXPECT_EQ(balance->DamageableEnemies().size(), 1u);
}

TEST_F(GameBalanceTest, EnemiesEnterAndLeaveInOrderDuplicatesIncluded) {
    // Enemies register themselves on their first frame.
    Enemy& a = engine::GameObject::Create("A").AddComponent<Enemy>();
    Enemy& b = engine::GameObject::Create("B").AddComponent<Enemy>();
    // No collectors are wanted here, but the call also creates the registry and steps the frame in
    // which both enemies register.
    SetUpRaid(0);
    EXPECT_EQ(balance->AliveEnemies(), (std::vector<Enemy*>{&a, &b}));
    balance->AddEnemy(a);
    // The list is a, b, a at this point. One death removes one entry, the earliest, which leaves
    // b, a.
    balance->OnEnemyDie(a);
    EXPECT_EQ(balance->AliveEnemies(), (std::vector<Enemy*>{&b, &a}));
    // Destroying the object takes the enemy off the list too, with no death reported; the frame
    // after it lets that happen.
    engine::Destroy(b.GetGameObject());
    StepFrames(1);
    EXPECT_EQ(balance->AliveEnemies(), std::vector<Enemy*>{&a});
}

}  // namespace
