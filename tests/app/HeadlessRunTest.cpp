// Runs the real executable headless, as a player's script would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sqlite3.h>

#include "engine/prefs/PrefsStore.h"
#include "tests/app/RunExecutable.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

// Gives a test its own folder and a store path inside it, so that runs of the executable share
// progress just where a test passes the same path twice.
class HeadlessRun : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time apart, and the test name keeps
    // the tests of one process apart.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("rotorguard-run-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from `dir`, so it must stay declared after it: members are initialised in the order of
    // their declaration. The file itself is not created here, and BadInputIsOneClearMessage relies
    // on that.
    std::string prefs = (dir / "progress.db").string();
    // The folder has to be there before a run, because a store named with --prefs in a missing
    // folder ends the run with exit code 3.
    HeadlessRun() { std::filesystem::create_directories(dir); }
    ~HeadlessRun() override { std::filesystem::remove_all(dir); }
};

// Counts the places where `part` begins in `text`, overlapping ones included: "aa" is found twice
// in "aaa". An empty `part` matches at each position and once at the end, so it gives the length
// plus one.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search goes on one character after the last match began, not after it ended. That step
    // also guarantees progress, so the loop ends.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

// No --scene is given, so the run begins in the launch scene and has to reach level_01 through its
// loader within the five frames.
TEST_F(HeadlessRun, FirstStartOpensTheFirstLevelInItsMenu) {
    ExecutableRun run = RunExecutable("--headless --frames 5 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("scene=level_01 state=menu result=none level=0 money=0 gears=0 frames=5"),
        std::string::npos)
        << run.output;
}

// Counted from 0, the twelve scenes are 0 to 11, so level 12 is one past the last. Taking off the
// ten scenes that repeat leaves 2, which is level_03.
TEST_F(HeadlessRun, SavedLevelPicksTheCycledSceneAndPersists) {
    // Twelve level scenes of which two are played once: after twelve won levels play goes on
    // with the third level scene.
    ExecutableRun first =
        RunExecutable("--headless --frames 5 --set-pref level=12 --prefs " + prefs);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("scene=level_03 state=menu result=none level=12"),
              std::string::npos)
        << first.output;
    // Run without --set-pref, so the twelve can come from nowhere but the store the first run
    // wrote.
    ExecutableRun second = RunExecutable("--headless --frames 5 --prefs " + prefs);
    EXPECT_NE(second.output.find("scene=level_03 state=menu result=none level=12"),
              std::string::npos)
        << second.output;
}

TEST_F(HeadlessRun, SceneOptionByNameOrIndex) {
    // An index counts the launch scene and the camp too: 0 is launch, 1 is camp, 2 is level_01,
    // and so 3 is level_02.
    EXPECT_NE(RunExecutable("--headless --frames 1 --scene 3 --prefs " + prefs)
                  .output.find("scene=level_02"),
              std::string::npos);
    // The camp waits for its player: nothing takes off by itself.
    ExecutableRun camp =
        RunExecutable("--headless --frames 300 --scene camp --set-pref level=2 --prefs " + prefs);
    EXPECT_NE(camp.output.find("scene=camp state=none result=none level=2"), std::string::npos)
        << camp.output;
}

// Started and left alone, a first raid's column falls to the enemies.
TEST_F(HeadlessRun, StartedRaidWithoutAGunnerIsLost) {
    // --start begins the raid but, without --autoplay, nobody aims or fires. The 3000 frames are a
    // ceiling: the raid must have reached its end by then, and a lost raid leaves the level at 0.
    ExecutableRun run = RunExecutable(
        "--headless --scene level_01 --set-pref aliveCollectors=2 --start "
        "--frames 3000 --prefs " +
        prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene=level_01 state=end result=lost level=0"), std::string::npos)
        << run.output;
}

// Autoplay wins the first level, claims the win, plays the camp visit and then the next level.
TEST_F(HeadlessRun, AutoplayPlaysRaidAfterRaidAndPrintsALineForEach) {
    // No --frames here: --raids 2 sets how far the run goes, and the length of a raid is left open
    // in the expected text.
    ExecutableRun run = RunExecutable(
        "--headless --scene level_01 --set-pref aliveCollectors=4 --autoplay --raids 2 --prefs " +
        prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t first = run.output.find("raid=1 scene=level_01 result=won frames=");
    const size_t camp = run.output.find("camp: ");
    // The second raid's result is left open on purpose of the search text, as winning it is not
    // needed for the order checked below.
    const size_t second = run.output.find("raid=2 scene=level_02 result=");
    const size_t summary = run.output.find("scene=level_02 state=end result=");
    // A missing text gives npos, the largest size_t, which would pass as the right side of a
    // less-than. The summary therefore needs its own check first. The camp line does not: as npos
    // it would fail the comparison with `second`.
    ASSERT_NE(first, std::string::npos) << run.output;
    ASSERT_NE(second, std::string::npos) << run.output;
    ASSERT_NE(summary, std::string::npos) << run.output;
    EXPECT_LT(first, camp);
    EXPECT_LT(camp, second);
    EXPECT_LT(second, summary);
    EXPECT_NE(run.output.find("collectors=5/5"), std::string::npos) << run.output;
}

// Three frames are enough to see the state change from menu to game, and too few for the raid to
// be decided.
TEST_F(HeadlessRun, StartOptionStartsTheRaidAfterTheFirstFrame) {
    ExecutableRun run =
        RunExecutable("--headless --frames 3 --start --scene level_01 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene=level_01 state=game result=none"), std::string::npos)
        << run.output;
}

// Differs from StartedRaidWithoutAGunnerIsLost in leaving out --scene, so the level is opened by
// the launch scene and not by the option.
TEST_F(HeadlessRun, StartFromTheLaunchSceneWaitsForTheLevelsFirstFrame) {
    // The launch scene opens the level at the end of the first frame; pressed then, the column
    // would never hear the start. Heard, it walks into the enemies and the raid ends.
    ExecutableRun run = RunExecutable(
        "--headless --set-pref aliveCollectors=2 --start --frames 3000 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The end state is what proves that the column moved: a state of game would also be printed
    // for a raid in which it stood still.
    EXPECT_NE(run.output.find("scene=level_01 state=end result=lost"), std::string::npos)
        << run.output;
}

// Replays one script from fresh stores, records a replay and plays that recording, then spoils the
// script. The whole printed output is compared, so any difference in the summary shows.
TEST_F(HeadlessRun, ReplayWithTheSameSeedRepeatsAndAMalformedLineIsNamed) {
    // The inner block closes the stream, which writes out its buffer before the executable reads
    // the file.
    const std::string script = (dir / "aim.txt").string();
    {
        std::ofstream out(script);
        out << "# a burst, then a drag while firing\n40 down 270 400\n";
        // Whole-number division moves the finger one pixel left every four frames: 270 - 41 / 4 is
        // 260 at the start and 270 - 199 / 4 is 221 at the end, next to the 220 where it is
        // lifted.
        for (int frame = 41; frame < 200; ++frame)
            out << frame << " move " << 270 - frame / 4 << " 400\n";
        out << "260 up 220 400\n300 end\n";
    }
    // Neither --frames nor --raids is given, so the script's end line at frame 300 decides the
    // length.
    const std::string args = "--headless --scene level_01 --start --seed 9 --replay " + script;
    ExecutableRun first = RunExecutable(args + " --prefs " + prefs);
    // A store of its own, since progress saved by the first run could change what the second one
    // starts from.
    ExecutableRun second = RunExecutable(args + " --prefs " + (dir / "second.db").string());
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("state=game result=none level=0 money=0 gears=0 frames=300"),
              std::string::npos)
        << "runs as long as the recording: " << first.output;
    EXPECT_EQ(first.output, second.output);

    const std::string recorded = (dir / "again.txt").string();
    ExecutableRun recording =
        RunExecutable(args + " --record " + recorded + " --prefs " + (dir / "third.db").string());
    // Recording must not disturb the run it records, so the output has to equal that of the plain
    // replay.
    EXPECT_EQ(recording.output, first.output);
    // The options are written out again because `args` already names the first script as its
    // replay.
    ExecutableRun replayed =
        RunExecutable("--headless --scene level_01 --start --seed 9 --replay " + recorded +
                      " --prefs " + (dir / "fourth.db").string());
    EXPECT_EQ(replayed.output, first.output) << "a recording of a replay replays the same";

    {
        std::ofstream out(script, std::ios::app);
        out << "310 fire\n";
    }
    ExecutableRun bad = RunExecutable(args + " --prefs " + prefs);
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("aim.txt:164:"), std::string::npos) << bad.output;
}

TEST_F(HeadlessRun, AReplayWithoutAnEndLineSaysSoWhenItStopsAtTheDefaultLength) {
    const std::string script = (dir / "open.txt").string();
    // The unnamed stream is destroyed at the end of this statement, so the file is complete before
    // the run starts.
    std::ofstream(script) << "40 down 270 400\n50 up 270 400\n";
    ExecutableRun run =
        RunExecutable("--headless --scene level_01 --replay " + script + " --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "has no end line; stopped at the default 600 frames"), 1u)
        << run.output;
    // With a length asked for by --frames, stopping there is no surprise and the note must not
    // appear.
    ExecutableRun longer = RunExecutable("--headless --scene level_01 --frames 700 --replay " +
                                         script + " --prefs " + prefs);
    EXPECT_EQ(longer.output.find("no end line"), std::string::npos) << longer.output;
}

TEST_F(HeadlessRun, AFolderIsNoReplay) {
    // On Linux a folder can be opened for reading and fails at the first read, so a check of the
    // opening alone would not notice it.
    ExecutableRun run = RunExecutable("--headless --replay " + dir.string() + " --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(dir.string() + ": cannot be read"), std::string::npos) << run.output;
}

// Wrong options end with exit code 2 and an unusable store with 3. The message has to repeat what
// was typed, so that the user can find it.
TEST_F(HeadlessRun, BadInputIsOneClearMessage) {
    ExecutableRun badScene =
        RunExecutable("--headless --frames 1 --scene nowhere --prefs " + prefs);
    EXPECT_EQ(badScene.exitCode, 2);
    EXPECT_NE(badScene.output.find("nowhere"), std::string::npos);
    EXPECT_NE(badScene.output.find("launch, camp, level_01, level_02"), std::string::npos)
        << badScene.output;
    // Holds because no earlier run in this test got as far as opening the store. A successful run
    // with `prefs` placed above would break it.
    EXPECT_FALSE(std::filesystem::exists(prefs)) << "told before anything is opened";
    // Checked before a window would open: no display is needed to be told.
    ExecutableRun badSceneWindowed = RunExecutable("--frames 1 --scene nowhere --prefs " + prefs,
                                                   "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(badSceneWindowed.exitCode, 2) << badSceneWindowed.output;
    EXPECT_NE(badSceneWindowed.output.find("level_01"), std::string::npos);

    // A mistyped folder is no place for a fresh save; the default store makes its own.
    const std::string typo = (dir / "no-such-folder" / "progress.db").string();
    ExecutableRun badFolder = RunExecutable("--headless --frames 1 --prefs " + typo);
    EXPECT_EQ(badFolder.exitCode, 3) << badFolder.output;
    EXPECT_NE(badFolder.output.find("there is no folder \"" + (dir / "no-such-folder").string()),
              std::string::npos)
        << badFolder.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
    // The data folder does not exist yet either, so the run has to create both it and the game's
    // folder inside it.
    ExecutableRun fresh =
        RunExecutable("--headless --frames 1", "XDG_DATA_HOME='" + (dir / "data").string() + "'");
    EXPECT_EQ(fresh.exitCode, 0) << fresh.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "rotorguard"));

    // A build index too large for an int is a bad name, not a crash.
    ExecutableRun hugeIndex =
        RunExecutable("--headless --frames 1 --scene 99999999999 --prefs " + prefs);
    // An int ends at 2147483647, so the number cannot be converted and has to be reported as the
    // text it was.
    EXPECT_EQ(hugeIndex.exitCode, 2);
    EXPECT_NE(hugeIndex.output.find("99999999999"), std::string::npos);

    ExecutableRun badFrames = RunExecutable("--headless --frames lots");
    EXPECT_EQ(badFrames.exitCode, 2);
    EXPECT_NE(badFrames.output.find("--frames"), std::string::npos);

    // A store that cannot be read must be reported and left as it is, not replaced by a fresh one;
    // the file is read back below to compare its bytes.
    std::string corrupt = (dir / "corrupt.db").string();
    std::ofstream(corrupt) << "this is not a progress store";
    ExecutableRun badStore = RunExecutable("--headless --frames 1 --prefs " + corrupt);
    EXPECT_EQ(badStore.exitCode, 3);
    EXPECT_NE(badStore.output.find(corrupt), std::string::npos);
    std::ifstream in(corrupt);
    // Reads byte by byte up to the end of the stream, which the empty braces stand for, so white
    // space is kept.
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "this is not a progress store");
}

TEST_F(HeadlessRun, LockedStoreFailsTheRunOnceAndLosesNothingStored) {
    // Stores 3 with nothing in the way. The later run tries to store 7, so the value left at the
    // end tells which write went through.
    ASSERT_EQ(RunExecutable("--headless --frames 1 --set-pref money=3 --prefs " + prefs).exitCode,
              0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once, where a plain BEGIN would wait for the first statement.
    // Others can still read, so the run can open the store and fails when it writes.
    ASSERT_EQ(prefs_test::RunSql(other, "BEGIN IMMEDIATE"), "");
    ExecutableRun run = RunExecutable("--headless --frames 30 --set-pref money=7 --prefs " + prefs);
    // Released after the run has ended, so the lock lasted for all of its frames, and before the
    // store is opened again below.
    prefs_test::RunSql(other, "ROLLBACK");
    sqlite3_close(other);

    EXPECT_EQ(run.exitCode, 3) << run.output;
    // Thirty frames must not give thirty messages.
    EXPECT_EQ(Count(run.output, "database is locked"), 2u)
        << "once when the frames stop saving, once at exit:\n"
        << run.output;
    EXPECT_NE(run.output.find("this run's progress was not saved"), std::string::npos)
        << run.output;
    std::string error;
    auto store = engine::PrefsStore::Open(prefs, error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("money", 0), 3) << "the store keeps what it had";
}

TEST_F(HeadlessRun, SaysWhenAnotherGameUsesTheStore) {
    std::string error;
    // Held open in this process while the executable runs, which makes the test itself the other
    // game. Sharing a store is a notice and no failure, so the exit code stays 0.
    auto running = engine::PrefsStore::Open(prefs, error);
    ASSERT_NE(running, nullptr) << error;
    ExecutableRun run = RunExecutable("--headless --frames 1 --prefs " + prefs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("another running game uses the progress store \"" + prefs),
              std::string::npos)
        << run.output;
    // Closes the store, after which the same command must no longer print the notice.
    running.reset();
    EXPECT_EQ(
        RunExecutable("--headless --frames 1 --prefs " + prefs).output.find("another running game"),
        std::string::npos);
}

TEST_F(HeadlessRun, BrokenLevelReachedThroughTheLoaderEndsTheRun) {
    const std::filesystem::path content = dir / "content";
    // One scene is about to be spoiled, so the run gets a copy of the content and the source
    // folder stays untouched.
    std::filesystem::copy(std::filesystem::path(ROTORGUARD_SOURCE_DIR) / "content", content,
                          std::filesystem::copy_options::recursive);
    // Opening for writing empties the copied file first, so the scene holds nothing but this one
    // object with its unknown component.
    std::ofstream(content / "Scenes/level_01.json")
        << R"({"objects": [{"name": "Ground", "components": [{"type": "Nope"}]}]})";
    ExecutableRun run = RunExecutable("--headless --frames 5 --prefs " + prefs,
                                      "ROTORGUARD_CONTENT='" + content.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(
                  R"(content/Scenes/level_01.json: object "Ground": unknown component "Nope")"),
              std::string::npos)
        << run.output;
    // The run must stop at the failed load and not go on in the launch scene to print a normal
    // summary.
    EXPECT_EQ(run.output.find("scene=launch"), std::string::npos) << run.output;
}

TEST_F(HeadlessRun, MsaaOptionIsKeptForLaterRuns) {
    ASSERT_EQ(RunExecutable("--headless --frames 1 --msaa 2 --prefs " + prefs).exitCode, 0);
    std::string error;
    auto store = engine::PrefsStore::Open(prefs, error);
    ASSERT_NE(store, nullptr) << error;
    // The default of -1 tells a missing key from a stored value.
    EXPECT_EQ(store->GetInt("msaa", -1), 2);
}

// Windowed play, but with no screen to show it on: SDL would fall back to a driver nobody sees.
TEST_F(HeadlessRun, NoDisplayExitsWithAHintInsteadOfPlayingUnseen) {
    // All three variables are removed because one set on the machine running the tests would
    // change the outcome.
    ExecutableRun run = RunExecutable("--frames 3 --prefs " + prefs,
                                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    // The hint has to carry over the arguments of the run, so that it can be pasted as it stands.
    EXPECT_NE(run.output.find(std::string("xvfb-run -a ") + ROTORGUARD_EXE +
                              " --frames 3 --prefs " + prefs),
              std::string::npos)
        << "the command as typed: " << run.output;
    // Named by the user, the unseen driver is theirs to have.
    ExecutableRun chosen =
        RunExecutable("--frames 3 --prefs " + prefs, "env -u DISPLAY SDL_VIDEODRIVER=offscreen");
    // Whether the offscreen driver then works is left open: the exit code is not checked, just
    // that the hint stays away.
    EXPECT_EQ(chosen.output.find("no display"), std::string::npos) << chosen.output;
}

// Needs no folder or store, so it does not use the fixture.
TEST(HeadlessHelp, ListsTheOptionsScenesSavedKeysAndExitCodes) {
    ExecutableRun run = RunExecutable("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* part :
         {"--headless", "--frames", "--prefs", "--seed", "--scene", "--set-pref", "--start",
          "0=launch 1=camp 2=level_01", "money", "aliveSoldiers", "tutorialCopRecruited",
          "Exit codes:", "3  the progress store", "4  no window"}) {
        EXPECT_NE(run.output.find(part), std::string::npos) << part << " in:\n" << run.output;
    }
}
