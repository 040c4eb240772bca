// The content check: shipped content passes; broken levels and templates fail, each with a line
// naming the file, object, component and field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ContentCheck.h"
#include "app/FieldRules.h"
#include "app/LevelCheck.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateOrigins.h"
#include "engine/core/Scene.h"
#include "tests/app/RunExecutable.h"
#include "tests/support/TestWorld.h"

namespace {

// The smallest playable level: ground, a two-point path, a leader, one fight, the raid's
// singletons.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Game", "components": [{"type": "Game"}]},
  {"name": "Game Balance", "components": [{"type": "GameBalance"}]},
  {"name": "Particles", "components": [{"type": "Particles", "fields": {
    "_enemyMaceHit": {"template": "Prefabs/Effects/EnemyMaceHit"},
    "_enemyMaceDie": {"template": "Prefabs/Effects/EnemyMaceDie"},
    "_enemyBlob": {"template": "Prefabs/Effects/EnemyBlob"},
    "_explosion": {"template": "Prefabs/Effects/Explosion"},
    "_bulletImpact": {"template": "Prefabs/Effects/BulletImpact"},
    "_bulletBloodImpact": {"template": "Prefabs/Effects/BulletBloodImpact"}}}]},
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
    {"type": "NavMeshSource", "fields": {"_size": [20, 1, 40]}}]},
  {"name": "Wall", "active": false, "position": [0, 1, 0], "components": [
    {"type": "NavMeshSource", "fields": {"_size": [20, 2, 2]}}]},
  {"name": "Path", "components": [{"type": "CiviliansPath"}], "children": [
    {"name": "Point 1", "position": [0, 0, -5], "components": [{"type": "PathPoint"}]},
    {"name": "Point 2", "position": [0, 0, 15], "components": [
      {"type": "PathPoint", "fields": {"_randomRadius": 3}}]}]},
  {"name": "Collectors", "position": [0, 0, -15], "components": [{"type": "CollectorManager",
    "fields": {"_collectorPrefab": {"template": "Prefabs/Collector"}}}],
    "children": [{"template": "Prefabs/Collector", "name": "Leader"}]},
  {"name": "Fight Zone Manager", "components": [{"type": "FightZoneManager"}]},
  {"name": "Fight Zone 1", "components": [{"type": "FightZone"}], "children": [
    {"template": "Prefabs/Level/Move Zone", "position": [0, 0, 0], "scale": [8, 1, 2]},
    {"template": "Prefabs/Enemies/Enemy", "name": "Enemy", "position": [3, 0, 5]}]},
  {"name": "Extras", "children": []}
]})";

// Runs the field rules and the level rules in-process on edited copies of kLevel. A test swaps one
// piece of the text and looks for the line that this edit must cause.
class ContentCheck : public TestWorld {
protected:
    // The problem lines of kLevel with `from` replaced by `to`.
    std::vector<std::string> Check(const std::string& from = "", const std::string& to = "") {
        // A fresh copy for each call, so one case's edit does not carry over into the next.
        std::string text = kLevel;
        if (!from.empty()) {
            // Only the first match is replaced, so `from` has to be long enough to reach the
            // wanted place first. `"position": [0, 0, 15]` occurs once, while `"components"` alone
            // would hit the Game object.
            const size_t at = text.find(from);
            // EXPECT and not ASSERT, because ASSERT returns without a value and this method
            // returns a vector. The test therefore goes on, and the `if` below keeps replace()
            // from throwing on npos.
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        }
        // Tells the field rules which values came from a template, so that a level is not blamed
        // for them. The loader is not handed this object, yet both users construct it before
        // loading the scene; keep that order.
        engine::TemplateOrigins origins;
        engine::Scene scene("test", 2);
        std::string error;
        // A text that does not load comes back as one line holding the loader's error. An empty
        // list here would read as a level without problems.
        if (!engine::SceneLoader::LoadText(text, "Scenes/test", scene, error))
            return {error};
        // Both checks append to this one list: first the field rules, object by object, then the
        // rules about the level as a whole.
        ContentProblems problems;
        // The root's name starts the object path in a problem line, and children are added to it
        // with slashes, as in "Path/Point 2".
        for (const auto& root : scene.Roots())
            CheckFieldRules(*root, "content/Scenes/test.json", root->Name(), problems, &origins);
        // Takes the whole scene, since its rules span objects: how many Game components there are,
        // whether the mesh joins two path points, whether two fights share a number.
        CheckLevel(scene, "content/Scenes/test.json", problems);
        std::vector<std::string> lines;
        for (const ContentProblem& problem : problems)
            lines.push_back(problem.Line());
        return lines;
    }
};

// Puts a newline after each line, the last one included. No problems gives "", and an expected
// text for exact comparison has to end in a newline.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

}  // namespace

// The check makes its own runtime, so this runs outside the fixture's.
TEST(ContentCheckShipped, HasNoProblems) {
    // Comparing the joined text with "" and not a count with 0 makes a failure print each problem
    // line in full.
    EXPECT_EQ(Joined([] {
                  std::vector<std::string> lines;
                  for (const ContentProblem& p : CheckAllContent())
                      lines.push_back(p.Line());
                  return lines;
              }()),
              "");
}

// The baseline for the broken cases: the unedited level must be clean, or a line found there might
// come from kLevel itself and not from the edit. The empty default for `from` skips the
// replacement.
TEST_F(ContentCheck, TheSmallestLevelPasses) {
    EXPECT_EQ(Joined(Check()), "");
}

TEST_F(ContentCheck, BrokenLevelsNameWhatIsWrong) {
    // One edit and the line it must produce. `what` is a label for the failure message; `to` may
    // change the structure and not just a value. "A path without points" closes the Path object
    // early and moves its points into a sibling named Points.
    struct Case {
        const char* what;
        std::string from, to;
        std::string line;
    };
    // The path handed to the checks, which opens each line they report. The dangling reference
    // leaves it out and looks for the field alone, so it matches whether the loader or a check
    // reports it.
    const std::string file = "content/Scenes/test.json: ";
    // The positions follow from kLevel. The ground is 40 long around z = 0, so it ends at z = 20
    // and a point at z = 30 is off it. The wall is as wide as the ground, 20, and lies at z = 0
    // between the points at z = -5 and z = 15, so switching it on cuts the way. The path runs
    // along x = 0, so an enemy at x = 6 is 6 units from it, more than its wake distance of 4. The
    // wall piece covers z from -2 to 2, with the enemy at 0.2 inside.
    const Case cases[] = {
        {"no Game", R"({"type": "Game"})", R"({"type": "Floating"})",
         file + "component Game: a level needs one, on an active object"},
        {"two registries", R"({"type": "Game"})", R"({"type": "GameBalance"})",
         file + "object \"Game Balance\", component GameBalance: a level needs one, this is one "
                "of 2"},
        {"no effects", R"("name": "Particles", "components")", R"("name": "P", "active": false,
          "components")",
         file + "component Particles: a level needs one, on an active object"},
        {"an effect missing", R"({"template": "Prefabs/Effects/Explosion"})", "null",
         file + "object \"Particles\", component Particles, field \"_explosion\": must be set"},
        {"no path", R"({"type": "CiviliansPath"})", R"({"type": "Floating"})",
         file + "component CiviliansPath: a level needs one, on an active object"},
        {"a path without points", R"("components": [{"type": "CiviliansPath"}], "children")",
         R"("components": [{"type": "CiviliansPath"}]}, {"name": "Points", "children")",
         file + "object \"Path\", component CiviliansPath: has no active PathPoint below it"},
        {"no leader", R"("children": [{"template": "Prefabs/Collector", "name": "Leader"}])",
         R"("children": [])", file + "component Collector: a level needs a collector to lead"},
        {"a zero radius", R"("_randomRadius": 3)", R"("_randomRadius": 0)",
         file + "object \"Path/Point 2\", component PathPoint, field \"_randomRadius\": 0 is not "
                "above 0"},
        {"a point off the ground", R"("position": [0, 0, 15])", R"("position": [0, 0, 30])",
         file + "object \"Path/Point 2\": stands off the navigation mesh"},
        {"a wall across the way", R"("name": "Wall", "active": false)", R"("name": "Wall")",
         file + "object \"Path/Point 2\": the navigation mesh does not lead here from "
                "\"Path/Point 1\""},
        {"no ground", R"("name": "Ground", "layer": "Ground", "position": [0, -0.5, 0])",
         R"("name": "Ground", "active": false)",
         file + "component NavMeshSource: the level has no walkable ground"},
        {"no fight", R"({"type": "FightZone"})", R"({"type": "Floating"})",
         file + "component FightZone: a level needs at least one fight"},
        {"a fight without a number", R"("name": "Fight Zone 1")", R"("name": "Fight Zone")",
         file + "object \"Fight Zone\", component FightZone: the object's name carries no number"},
        {"an enemy outside the fights", R"({"name": "Extras", "children": []})",
         R"({"name": "Extras", "children": [{"template": "Prefabs/Enemies/Enemy"}]})",
         file + "object \"Extras/Enemy\", component Enemy: stands under no FightZone"},
        {"an enemy inside a wall", R"("name": "Enemy", "position": [3, 0, 5])",
         R"("name": "Enemy", "position": [3, 0, 0.2]}, {"name": "Wall Piece", "position": [3, 0, 0],
          "components": [{"type": "NavMeshSource", "fields": {"_size": [4, 4, 4]}}])",
         file + "object \"Fight Zone 1/Enemy\": stands off the navigation mesh"},
        {"a zone enemy without its zone", R"("name": "Enemy", "position": [3, 0, 5])",
         R"("name": "Enemy", "position": [3, 0, 5], "overrides": {"": {"Enemy": {"_moveTrigger": 1}}})",
         file + "object \"Fight Zone 1/Enemy\", component Enemy, field \"_startMoveZone\": must "
                "be set"},
        {"an enemy too far from the way to wake", R"("name": "Enemy", "position": [3, 0, 5])",
         R"("name": "Enemy", "position": [6, 0, 5],
          "overrides": {"": {"Enemy": {"_startMoveDistance": 4}}})",
         file + "object \"Fight Zone 1/Enemy\", component Enemy, field \"_startMoveDistance\": "
                "the column passes 6 units away"},
        {"two fights of one number", R"({"name": "Extras", "children": []})",
         R"({"name": "Zone 1", "components": [{"type": "FightZone"}]})",
         file + "object \"Zone 1\", component FightZone: fight number 1 is taken already by "
                "\"Fight Zone 1\""},
        {"an enemy at a stray coordinate", R"("name": "Enemy", "position": [3, 0, 5])",
         R"("name": "Enemy", "position": [3e12, 0, 5],
          "overrides": {"": {"Enemy": {"_startMoveDistance": 4}}})",
         file + "object \"Fight Zone 1/Enemy\", component Enemy, field \"_startMoveDistance\": "
                "the column passes 3e+12 units away"},
        {"a bad value written over a template's", R"("name": "Enemy", "position": [3, 0, 5])",
         R"("name": "Enemy", "position": [3, 0, 5], "overrides": {"": {"Enemy": {"_hp": 0}}})",
         file + "object \"Fight Zone 1/Enemy\", component Enemy, field \"_hp\": 0 is below 1"},
        {"a dangling reference", R"({"template": "Prefabs/Collector"}}}])",
         R"({"ref": "Nowhere"}}}])", "field \"_collectorPrefab\""},
    };
    for (const Case& c : cases) {
        const std::string lines = Joined(Check(c.from, c.to));
        // Searches for the line and does not compare the whole output, because one edit can break
        // several rules. Turning Game into GameBalance makes a second registry and also removes
        // the only Game. EXPECT lets the remaining cases run after a failure.
        EXPECT_NE(lines.find(c.line), std::string::npos) << c.what << ":\n" << lines;
    }
}

// A price of 0 or less is never for sale; a negative growth takes later prices there.
TEST_F(ContentCheck, EveryPriceIsAboveZero) {
    // One field of one component with a bad value. `value` is text because it is pasted into the
    // JSON as a number, and the same number opens the expected `fault`.
    struct Case {
        const char* component;
        const char* field;
        const char* value;
        // The wording carries the bound: "not above 0" turns 0 away as well, while "below 0"
        // speaks of negative values. The second is expected just for the helicopter's
        // _upgradeIncreasePrice, where no row asks for 0 to fail.
        const char* fault;
    };
    // The growth fields need a bound as much as the prices do. With a first price of 50 and a
    // growth factor of 1.4 the second costs 70; with a factor of 0 it would cost 0 and could not
    // be sold.
    const Case cases[] = {
        {"CampSoldierBase", "_unlockPrice", "0", "0 is not above 0"},
        {"CampCollectorBase", "_unlockPrice", "-60", "-60 is not above 0"},
        {"CampDumpBase", "_unlockPrice", "0", "0 is not above 0"},
        {"CampSoldierBase", "_soldierPrice", "-1", "-1 is not above 0"},
        {"CampSoldierBase", "_soldierIncreasePrice", "0", "0 is not above 0"},
        {"CampCollectorBase", "_collectorPrice", "0", "0 is not above 0"},
        {"CampCollectorBase", "_collectorIncreasePrice", "-1.5", "-1.5 is not above 0"},
        {"CampDumpBase", "_collectorPrice", "0", "0 is not above 0"},
        {"CampDumpBase", "_workerIncreasePrice", "0", "0 is not above 0"},
        {"CampHelicopter", "_upgradePrice", "0", "0 is not above 0"},
        {"CampHelicopter", "_upgradeIncreasePrice", "-40", "-40 is below 0"},
        {"RecruiterInfo", "_price", "0", "0 is not above 0"},
    };
    for (const Case& c : cases) {
        // Builds an object with a single component and a single written field. The closing "}}]}"
        // ends the fields, the component, the component list and the object, in that order.
        const std::string seller = std::string(R"({"name": "Extras", "components": [{"type": ")") +
                                   c.component + R"(", "fields": {")" + c.field + "\": " + c.value +
                                   "}}]}";
        // The seller takes the place of the empty Extras object, so the rest of the level stays
        // playable.
        const std::string lines = Joined(Check(R"({"name": "Extras", "children": []})", seller));
        // The component's other fields are left unwritten and may add lines of their own, so only
        // the wanted line is searched for.
        EXPECT_NE(lines.find(std::string("object \"Extras\", component ") + c.component +
                             ", field \"" + c.field + "\": " + c.fault),
                  std::string::npos)
            << c.component << "." << c.field << ":\n"
            << lines;
    }
}

// A template's bad value is told once, at the template; a file answers only for what it wrote.
TEST_F(ContentCheck, ATemplatesFaultIsToldAtTheTemplateNotAtEachInstance) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("rotorguard-templates-" + std::to_string(::getpid()));
    fs::create_directories(root / "Prefabs");
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the template is loaded from it.
    std::ofstream(root / "Prefabs" / "Post.json") << R"({"object": {"name": "Post",
      "components": [{"type": "PathPoint", "fields": {"_randomRadius": 0}}]}})";
    // From here on "Prefabs/Post" is looked up in the temporary folder. The setting belongs to the
    // process and not to this test, so it has to be changed back below.
    engine::SetContentRoot(root);
    // The same origins serve the template and the scene, and exist before either is loaded.
    engine::TemplateOrigins origins;
    ContentProblems problems;
    // The template is checked as a file of its own, which gives the first expected line. If it
    // does not load, this check is skipped and that line is missing at the end.
    if (engine::GameObject* post = engine::Resources::Load("Prefabs/Post"))
        CheckFieldRules(*post, "content/Prefabs/Post.json", post->Name(), problems, &origins);
    engine::Scene scene("test", 2);
    std::string error;
    // Five instances of the faulty template: two that keep its 0, one of them moved, one that
    // overrides it with a good value, one that overrides it with another bad value, and one nested
    // in a plain object. The result is stored and not asserted at once, so that the cleanup below
    // still runs.
    const bool loaded = engine::SceneLoader::LoadText(R"({"objects": [
      {"template": "Prefabs/Post", "name": "Kept"},
      {"template": "Prefabs/Post", "name": "Kept Too", "position": [1, 0, 0]},
      {"template": "Prefabs/Post", "name": "Mended",
       "overrides": {"": {"PathPoint": {"_randomRadius": 2}}}},
      {"template": "Prefabs/Post", "name": "Written",
       "overrides": {"": {"PathPoint": {"_randomRadius": -1}}}},
      {"name": "Holder", "children": [{"template": "Prefabs/Post", "name": "Nested"}]}]})",
                                                      "Scenes/test", scene, error);
    // The root is reset and the folder removed before ASSERT_TRUE, which would leave the test on
    // failure and skip both.
    engine::SetContentRoot({});
    fs::remove_all(root);
    ASSERT_TRUE(loaded) << error;
    // Works on objects already in memory, so it does not matter that the files are gone. The lines
    // go behind the template's in the same list.
    for (const auto& object : scene.Roots())
        CheckFieldRules(*object, "content/Scenes/test.json", object->Name(), problems, &origins);
    std::vector<std::string> lines;
    for (const ContentProblem& p : problems)
        lines.push_back(p.Line());
    // Compares the whole text, since a surplus line is the very failure looked for. Kept, Kept Too
    // and Nested inherit the 0 and stay silent, Mended's 2 passes, and Written's -1 is its own and
    // is reported.
    EXPECT_EQ(Joined(lines),
              "content/Prefabs/Post.json: object \"Post\", component PathPoint, field "
              "\"_randomRadius\": 0 is not above 0\n"
              "content/Scenes/test.json: object \"Written\", component PathPoint, field "
              "\"_randomRadius\": -1 is not above 0\n");
}

// Guards the rule table itself: a rule for a misspelt or renamed field would match nothing, and
// the content would pass without being checked by it.
TEST_F(ContentCheck, EveryRuleNamesAFieldOfARegisteredComponent) {
    EXPECT_EQ(Joined(UnknownRuleFields()), "");
}

// Covers what the in-process tests leave out: the command-line switch, the exit code and the
// printed summary, first on a broken copy and then on the shipped content.
TEST(ContentCheckRun, ExitsNonZeroNamingTheProblemOfABrokenCopy) {
    namespace fs = std::filesystem;
    const fs::path copy =
        fs::temp_directory_path() / ("rotorguard-content-" + std::to_string(::getpid()));
    // fs::copy without an overwrite option throws on a file that exists already, so a folder left
    // by an earlier process with the same id has to go first.
    fs::remove_all(copy);
    // Copies all the content and not just the broken template, so that the one edit is the only
    // problem and the count can be expected to be 1.
    fs::copy(ROTORGUARD_SOURCE_DIR "/content", copy, fs::copy_options::recursive);
    const fs::path barrier = copy / "Prefabs" / "Barrier.json";
    std::stringstream text;
    // An unreadable file leaves the text empty, which the ASSERT below catches as a missing "_hp".
    text << std::ifstream(barrier).rdbuf();
    std::string json = text.str();
    const size_t hp = json.find("\"_hp\"");
    ASSERT_NE(hp, std::string::npos);
    // Overwrites the key and its value up to the next comma, closing brace or line end, and leaves
    // that character in place. `"_hp": 30,` would become `"_hp": 0,`, whatever number the template
    // holds.
    json.replace(hp, json.find_first_of(",}\n", hp) - hp, "\"_hp\": 0");
    // This temporary stream also closes at the end of the statement, so the child process started
    // next reads the finished file.
    std::ofstream(barrier) << json;

    // The variable points the executable at the copy. The path is in single quotes so that a shell
    // takes it as one word even with spaces in it.
    ExecutableRun broken =
        RunExecutable("--check-content", "ROTORGUARD_CONTENT='" + copy.string() + "'");
    // The output is already captured, so the copy can go before the expectations.
    fs::remove_all(copy);
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    // The two positions agree when the first "content/" in the output opens the expected text, so
    // no other problem line stands before it. The text runs on into the summary, so none stands
    // between either. The copy's own folder name has "content-" in it and not "content/", so it
    // cannot be taken for a match.
    EXPECT_EQ(broken.output.find("content/Prefabs/Barrier.json: object \"Barrier\", component "
                                 "Barrier, field \"_hp\": 0 is not above 0\ncontent check: 1 "
                                 "problem\n"),
              broken.output.find("content/"))
        << "once, at the template: " << broken.output;

    // Run without the variable, so the executable uses its usual content. It shows that the exit
    // code of 1 above came from the edit.
    ExecutableRun shipped = RunExecutable("--check-content");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    // The summary is printed on success too, so the test can tell a finished check from a run that
    // ended early with code 0.
    EXPECT_NE(shipped.output.find("content check: 0 problems"), std::string::npos);
}
