/*
 * Exercises the store directly: typed reads and writes, the dirty flag, commits to disk, locks
 * held by others and the mark for a store that is open twice. Tests of plain behaviour use an
 * in-memory store, while the rest write in a scratch folder, close the store and open it again to
 * see what really reached the file. A second raw SQLite connection plays the other program that
 * holds the write lock.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using prefs_test::TempFolder;

// Returns null after recording the failure, since EXPECT does not stop the test. Callers therefore
// assert on the result before using it.
std::unique_ptr<PrefsStore> OpenOrFail(const std::filesystem::path& file) {
    std::string error;
    auto store = PrefsStore::Open(file, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

void CommitOrFail(PrefsStore& store) {
    std::string error;
    EXPECT_TRUE(store.Commit(error)) << error;
}

TEST(PrefsStoreTest, InMemoryGetSetHasAndDeleteAll) {
    auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("level", 7), 7);
    // A second fallback gives a second answer, so the first read did not store its fallback under
    // the key.
    EXPECT_EQ(store->GetInt("level", -1), -1);

    store->SetInt("level", 3);
    store->SetInt("money", INT_MIN);
    store->SetInt("gears", INT_MAX);
    store->SetInt("level", 4);
    EXPECT_TRUE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("level", 7), 4);
    EXPECT_EQ(store->GetInt("money", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("gears", 0), INT_MAX);
    // Keys are exact texts.
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("level "));

    store->SetInt("zero", 0);
    EXPECT_TRUE(store->HasKey("zero")) << "a stored 0 is not an absent key";

    store->DeleteAll();
    for (const char* key : {"level", "money", "gears", "zero"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, 11), 11) << key;
    }
    // Clearing must leave a store that still accepts new values.
    store->SetInt("level", 1);
    EXPECT_EQ(store->GetInt("level", 0), 1);
}

TEST(PrefsStoreTest, DirtyOnlyWhenSomethingChanged) {
    auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->Dirty());
    // Dirty follows real changes and not calls: there is nothing to remove here, while the same
    // call further down removes a committed key.
    store->DeleteAll();
    EXPECT_FALSE(store->Dirty()) << "clearing an empty store changes nothing";

    store->SetInt("level", 2);
    EXPECT_TRUE(store->Dirty());
    CommitOrFail(*store);
    EXPECT_FALSE(store->Dirty());

    store->SetInt("level", 2);
    EXPECT_FALSE(store->Dirty()) << "rewriting the same value changes nothing";
    store->DeleteAll();
    EXPECT_TRUE(store->Dirty());
}

TEST(PrefsStoreTest, CommittedValuesSurviveReopening) {
    TempFolder folder;
    // The two middle folders do not exist yet, so opening has to create them.
    const auto file = folder.Path() / "nested" / "deeper" / "progress.db";
    // Keys are data, never SQL.
    const std::map<std::string, int> values{{"level", 12},
                                            {"money", INT_MAX},
                                            {"debt", INT_MIN},
                                            {"zero", 0},
                                            {"", 5},
                                            {"it's'); DROP TABLE prefs; --", 6},
                                            {"r\xC3\xB6tor", 7}};
    {
        // The inner scope closes the store, so the values read later come from the file and not
        // from this object.
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : values) {
            store->SetInt(key, value);
        }
        CommitOrFail(*store);
        store->SetInt("uncommitted", 1);  // dropped: the destructor never commits
    }
    auto reopened = OpenOrFail(file);
    ASSERT_NE(reopened, nullptr);
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened->HasKey(key)) << key;
        // The fallback -99 is not among the stored values, so a lost key cannot pass for a saved
        // one.
        EXPECT_EQ(reopened->GetInt(key, -99), value) << key;
    }
    EXPECT_FALSE(reopened->HasKey("uncommitted"));
    EXPECT_FALSE(reopened->Dirty());
}

TEST(PrefsStoreTest, DeleteAllAndSetsInOneFrameLandInOrder) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        CommitOrFail(*store);

        // The file holds a=1 and b=2 here. Cleared first and then set, it must end as b=3 and c=4.
        // Sets applied before the clear would leave nothing.
        store->DeleteAll();
        store->SetInt("b", 3);
        store->SetInt("c", 4);
        CommitOrFail(*store);
    }
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b", 0), 3);
        EXPECT_EQ(store->GetInt("c", 0), 4);

        // The clear falls between two sets, so x must vanish although it was set in the same
        // frame, and y must stay.
        store->SetInt("x", 1);
        store->DeleteAll();
        store->SetInt("y", 2);
        CommitOrFail(*store);
    }
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    for (const char* gone : {"a", "b", "c", "x"}) {
        EXPECT_FALSE(store->HasKey(gone)) << gone;
    }
    EXPECT_EQ(store->GetInt("y", 0), 2);
}

TEST(PrefsStoreTest, CommitWithoutChangesWritesNothing) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    {
        auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("level", 5);
        CommitOrFail(*store);
    }
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    // Taken after opening, so that only the commits that follow can make a difference.
    const auto before = prefs_test::Snapshot(folder.Path());

    CommitOrFail(*store);
    // Writes the value already on disk. The snapshot includes modification times, so even
    // rewriting identical bytes would show.
    store->SetInt("level", 5);
    CommitOrFail(*store);
    EXPECT_EQ(prefs_test::Snapshot(folder.Path()), before);

    store->SetInt("level", 6);
    CommitOrFail(*store);
    EXPECT_NE(prefs_test::Snapshot(folder.Path()), before) << "a real change must reach the disk";
}

TEST(PrefsStoreTest, FailedCommitKeepsValuesAndRetries) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);

    // Another connection holding the write lock makes the next commit fail at once.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without having to write anything.
    ASSERT_EQ(prefs_test::RunSql(other, "BEGIN IMMEDIATE"), "");

    store->SetInt("money", 40);
    std::string error;
    // A wait of 0 makes the commit give up immediately instead of waiting for the lock.
    EXPECT_FALSE(store->Commit(error, 0));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    // A failed commit must leave the change pending, or the retry below would find nothing to
    // write.
    EXPECT_TRUE(store->Dirty());
    EXPECT_EQ(store->GetInt("money", 0), 40);

    ASSERT_EQ(prefs_test::RunSql(other, "ROLLBACK"), "");
    sqlite3_close(other);
    CommitOrFail(*store);
    EXPECT_FALSE(store->Dirty());
    // Closes the store, so that the value read next can only come from the file.
    store.reset();

    auto reopened = OpenOrFail(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("money", 0), 40);
}

TEST(PrefsStoreTest, CommitWaitsBrieflyForAnotherProgramsLock) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(prefs_test::RunSql(other, "BEGIN IMMEDIATE"), "");
    // The other program finishes its own write well within the commit's wait.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        prefs_test::RunSql(other, "COMMIT");
    });
    store->SetInt("gears", 3);
    std::string error;
    EXPECT_TRUE(store->Commit(error)) << error;
    // The thread uses the other connection, so it must finish before that connection is closed.
    release.join();
    sqlite3_close(other);
}

TEST(PrefsStoreTest, TellsWhenAnotherGameHasTheStoreOpen) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    auto first = OpenOrFail(file);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->SharedWithAnotherGame());
    EXPECT_FALSE(PrefsStore::InMemory()->SharedWithAnotherGame());

    // Opened while the first store is still alive, which is what sets the mark.
    auto second = OpenOrFail(file);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->SharedWithAnotherGame());
    // The mark is only a mark: both still save.
    first->SetInt("level", 1);
    CommitOrFail(*first);
    // Each store writes a key of its own, so the final check shows that neither commit wiped out
    // the other's value.
    second->SetInt("money", 2);
    CommitOrFail(*second);

    // Both stores must be closed before the next open, or that one would count as shared too.
    second.reset();
    first.reset();
    auto alone = OpenOrFail(file);
    ASSERT_NE(alone, nullptr);
    EXPECT_FALSE(alone->SharedWithAnotherGame());
    EXPECT_EQ(alone->GetInt("level", 0), 1);
    EXPECT_EQ(alone->GetInt("money", 0), 2);
}

}  // namespace
}  // namespace engine
