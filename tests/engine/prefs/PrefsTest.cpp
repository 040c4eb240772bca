/*
 * Checks the static Prefs calls that game code uses on top of an installed store. Without a store
 * they work in memory, and replacing a store commits the old one first. Frame commits that meet a
 * lock are logged once and tried again each frame, and a commit at exit saves what is left. The
 * final tests check how the data folder follows the environment. Since the installed store is
 * shared by the whole program, the fixture resets it around every test.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Installing null puts in a fresh memory store, so values from an earlier test cannot leak in.
    void SetUp() override { Prefs::Install(nullptr); }
    void TearDown() override { Prefs::Install(nullptr); }
};

TEST_F(PrefsTest, FallsBackToMemory) {
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_EQ(Prefs::GetInt("level"), 0);
    EXPECT_EQ(Prefs::GetInt("level", 1), 1);
    Prefs::SetInt("level", 4);
    Prefs::CommitFrame();
    EXPECT_EQ(Prefs::GetInt("level"), 4);
    EXPECT_TRUE(Prefs::HasKey("level"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("level"));

    Prefs::SetInt("money", 9);
    Prefs::Install(nullptr);
    EXPECT_FALSE(Prefs::HasKey("money")) << "a fresh store after installing none";
}

TEST_F(PrefsTest, ReplacingAStoreCommitsItFirst) {
    prefs_test::TempFolder folder;
    const auto file = folder / "progress.db";
    std::string error;
    auto store = PrefsStore::Open(file, error);
    ASSERT_NE(store, nullptr) << error;
    Prefs::Install(std::move(store));
    Prefs::SetInt("gears", 8);
    // Replacing the store must both commit and let go of it. No frame commit ran, so the saved
    // value can only come from this call.
    Prefs::Install(nullptr);

    auto reopened = PrefsStore::Open(file, error);
    ASSERT_NE(reopened, nullptr) << error;
    EXPECT_EQ(reopened->GetInt("gears", 0), 8);
}

TEST_F(PrefsTest, LockedStoreIsLoggedOnceAndRetriedEveryFrame) {
    prefs_test::TempFolder folder;
    const auto file = folder / "progress.db";
    std::string error;
    auto store = PrefsStore::Open(file, error);
    ASSERT_NE(store, nullptr) << error;
    Prefs::Install(std::move(store));

    std::vector<std::string> lines;
    // Keeps the earlier sink so it can be put back. The new one captures the local list by
    // reference and must not stay installed after the test ends.
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        lines.push_back((level == LogLevel::Error ? "error: " : "") + std::string(line));
    });
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    EXPECT_EQ(prefs_test::RunSql(other, "BEGIN IMMEDIATE"), "");
    Prefs::SetInt("level", 2);
    // The first failing commit may wait for the lock, so it is made before the clock starts.
    Prefs::CommitFrame();
    const auto start = std::chrono::steady_clock::now();
    // If each retry waited the full time, 100 frames would take 100 times the limit checked below.
    // Together they must stay under one wait.
    for (int frame = 0; frame < 100; ++frame) {
        Prefs::SetInt("money", frame);
        Prefs::CommitFrame();
    }
    const auto lockedFrames = std::chrono::steady_clock::now() - start;
    // The lock is still held, so the exit commit must fail and hand its reason back through the
    // string.
    EXPECT_FALSE(Prefs::CommitAtExit(error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    EXPECT_EQ(prefs_test::RunSql(other, "ROLLBACK"), "");
    sqlite3_close(other);
    Prefs::CommitFrame();
    Log::SetSink(std::move(previous));

    EXPECT_LT(lockedFrames, std::chrono::milliseconds(PrefsStore::kCommitLockWaitMilliseconds))
        << "retries do not wait for the lock again";
    // 101 frame commits failed and one succeeded, yet only two lines appear: the first failure and
    // the later success.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("error: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("database is locked"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("after all"), std::string::npos) << lines[1];
    EXPECT_FALSE(Prefs::Store().Dirty()) << "the first free frame wrote it";

    Prefs::Install(nullptr);
    auto reopened = PrefsStore::Open(file, error);
    ASSERT_NE(reopened, nullptr) << error;
    EXPECT_EQ(reopened->GetInt("level", 0), 2);
    // The last of the 100 frames set 99, so the pending value is the newest one and not that of
    // the first failure.
    EXPECT_EQ(reopened->GetInt("money", 0), 99);
}

TEST_F(PrefsTest, CommitAtExitSavesWhatTheFramesCouldNot) {
    prefs_test::TempFolder folder;
    const auto file = folder / "progress.db";
    std::string error;
    Prefs::Install(PrefsStore::Open(file, error));
    Prefs::SetInt("gears", 5);
    // No frame commit was made, so the value is still pending when the exit commit runs.
    EXPECT_TRUE(Prefs::CommitAtExit(error)) << error;
    EXPECT_FALSE(Prefs::Store().Dirty());
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copies the text, because the pointer from getenv may no longer be valid once the
            // variable is changed. An empty optional records that the variable was not set.
            _previous = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_previous) {
            setenv(_name, _previous->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // A copy would restore the variable a second time, perhaps after other code had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object. The callers here pass string
    // literals.
    const char* _name;
    std::optional<std::string> _previous;
};

struct DataFolderCase {
    const char* xdgDataHome;  // nullptr: unset
    const char* expected;
};

class PrefsDataFolderTest : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(PrefsDataFolderTest, FollowsXdgDataHome) {
    // A fixed home makes the fallback path the same on every machine.
    ScopedEnv home("HOME", "/home/pilot");
    ScopedEnv data("XDG_DATA_HOME", GetParam().xdgDataHome);
    EXPECT_EQ(Prefs::DataFolder(), std::filesystem::path(GetParam().expected));
    EXPECT_EQ(Prefs::DefaultStorePath(),
              std::filesystem::path(GetParam().expected) / "progress.db");
}

// Only an absolute path is followed. Unset, empty and relative values all fall back to the folder
// under the home directory.
INSTANTIATE_TEST_SUITE_P(
    Environments, PrefsDataFolderTest,
    ::testing::Values(DataFolderCase{"/srv/data", "/srv/data/rotorguard"},
                      DataFolderCase{nullptr, "/home/pilot/.local/share/rotorguard"},
                      DataFolderCase{"", "/home/pilot/.local/share/rotorguard"},
                      DataFolderCase{"relative/data", "/home/pilot/.local/share/rotorguard"}));

}  // namespace
}  // namespace engine
