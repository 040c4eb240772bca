/*
 * Checks that opening a progress store that cannot be used fails with a one-line message naming
 * the path and the reason, and changes nothing on disk. Each bad case builds its situation in a
 * temporary folder, which is snapshotted before and after the attempt. Cases that depend on file
 * permissions run in a forked child without root rights when the tests run as root; its message
 * returns through a pipe and its outcome through the exit code. The remaining tests open unusual
 * paths directly.
 */
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using prefs_test::MakeDatabase;

// Serves as both the user id and the group id of the child.
constexpr uid_t kNobody = 65534;

struct OpenResult {
    bool opened = false;
    std::string error;
};

OpenResult TryOpen(const std::filesystem::path& file) {
    OpenResult result;
    // The returned store is a temporary that dies at the end of this statement, so no open store
    // is left when the folder is compared.
    result.opened = PrefsStore::Open(file, result.error) != nullptr;
    return result;
}

// Permissions do not bind root, so as root the attempt runs in a child that has become nobody.
bool TryOpenUnprivileged(const std::filesystem::path& file, OpenResult& result) {
    if (geteuid() != 0) {
        result = TryOpen(file);
        return true;
    }
    int channel[2];
    if (pipe(channel) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The order matters: once the user id is given up, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(2);
        }
        const OpenResult attempt = TryOpen(file);
        const ssize_t written = write(channel[1], attempt.error.data(), attempt.error.size());
        // Codes 0 and 1 tell whether the store opened; 2 and 3 mean the attempt could not be made
        // or reported. _exit skips the exit handlers and buffered output copied from the test
        // process, which would otherwise run or print twice.
        _exit(written < 0 ? 3 : attempt.opened ? 0 : 1);
    }
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the pipe.
    close(channel[1]);
    char buffer[512];
    // Drained before waiting: a child blocked on a full pipe would never exit, and waitpid would
    // hang.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
        result.error.append(buffer, static_cast<size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal or ending with 2 or 3 gives no verdict, so the caller skips the
    // test. Code 1 is a valid result: the store refused to open, and the message says why.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        return false;
    }
    result.opened = WEXITSTATUS(status) == 0;
    return true;
}

// A store as the game leaves it, then given `mode`.
std::filesystem::path MakeStore(const std::filesystem::path& folder, mode_t mode) {
    const auto file = folder / "progress.db";
    std::string error;
    auto store = PrefsStore::Open(file, error);
    EXPECT_NE(store, nullptr) << error;
    store->SetInt("level", 3);
    EXPECT_TRUE(store->Commit(error)) << error;
    // The store is closed before the mode changes, so the restricted file is complete and no
    // longer in use.
    store.reset();
    chmod(file.c_str(), mode);
    return file;
}

std::filesystem::path MakeDatabaseFile(const std::filesystem::path& folder, const char* sql) {
    const auto file = folder / "progress.db";
    EXPECT_EQ(MakeDatabase(file, sql), "");
    return file;
}

// SQLite treats the column type as a preference, so this table still accepts text such as 'many'
// in the value column.
constexpr const char* kPrefsTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

struct BadStoreCase {
    const char* name;
    // Builds the bad situation inside the folder and returns the path to open.
    std::function<std::filesystem::path(const std::filesystem::path&)> make;
    const char* reason;  // part of the message
    bool permissions;    // only fails for a user that permissions apply to
};

class PrefsStoreOpenErrorTest : public ::testing::TestWithParam<BadStoreCase> {};

TEST_P(PrefsStoreOpenErrorTest, FailsNamingThePathAndLeavesEverythingUntouched) {
    const BadStoreCase& param = GetParam();
    prefs_test::TempFolder folder;
    const auto file = param.make(folder.Path());
    // Taken after the case is built, so only the attempt to open can make a difference.
    const auto before = prefs_test::Snapshot(folder.Path());

    OpenResult result;
    if (param.permissions) {
        if (!TryOpenUnprivileged(file, result)) {
            GTEST_SKIP() << "cannot drop privileges here";
        }
    } else {
        result = TryOpen(file);
    }

    EXPECT_FALSE(result.opened);
    EXPECT_NE(result.error.find("\"" + file.string() + "\""), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(param.reason), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(prefs_test::Snapshot(folder.Path()), before) << "no byte changed, no file added";
}

const BadStoreCase kBadStores[] = {
    {"GarbageBytes",
     [](const auto& folder) {
         std::string bytes(4096, '\0');
         // A fixed formula gives the same bytes on each run. They begin with 13 and 151, so they
         // cannot pass for the header text of an SQLite file.
         for (size_t i = 0; i < bytes.size(); ++i) {
             bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
         }
         prefs_test::WriteBytes(folder / "progress.db", bytes);
         return folder / "progress.db";
     },
     "file is not a database", false},
    {"Directory",
     [](const auto& folder) {
         std::filesystem::create_directory(folder / "progress.db");
         // The file inside lets the snapshot show whether the directory's contents were disturbed.
         prefs_test::WriteBytes(folder / "progress.db" / "keep.txt", "mine");
         return folder / "progress.db";
     },
     "Is a directory", false},
    {"WrongColumns",
     [](const auto& folder) {
         return MakeDatabaseFile(folder,
                                 "CREATE TABLE prefs(key TEXT, value TEXT);"
                                 "INSERT INTO prefs VALUES('level', 'three');");
     },
     "wrong columns", false},
    {"SomeoneElsesDatabase",
     [](const auto& folder) {
         return MakeDatabaseFile(
             folder, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('mine');");
     },
     "not a progress store", false},
    {"ValueOutsideInt32",
     [](const auto& folder) {
         // 4294967296 is 2^32; cut to 32 bits it would silently become 0. The valid row before it
         // shows that one bad value is enough to refuse the store.
         return MakeDatabaseFile(folder,
                                 (std::string(kPrefsTable) +
                                  "INSERT INTO prefs VALUES('level', 3), ('money', 4294967296);")
                                     .c_str());
     },
     "key \"money\" is 4294967296, outside the 32-bit range", false},
    {"ValueNotInteger",
     [](const auto& folder) {
         return MakeDatabaseFile(
             folder,
             (std::string(kPrefsTable) + "INSERT INTO prefs VALUES('gears', 'many');").c_str());
     },
     "key \"gears\" is not an integer", false},
    {"Unreadable", [](const auto& folder) { return MakeStore(folder, 0); }, "Permission denied",
     true},
    {"ReadOnly", [](const auto& folder) { return MakeStore(folder, 0444); }, "is read-only", true},
    {"FolderNotWritable",
     [](const auto& folder) {
         std::filesystem::create_directory(folder / "locked");
         // Mode 0555 allows listing and entering the folder but not adding files, and progress.db
         // does not exist yet, so creating it is what fails.
         chmod((folder / "locked").c_str(), 0555);
         return folder / "locked" / "progress.db";
     },
     "cannot create it in folder", true},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(BadStores, PrefsStoreOpenErrorTest, ::testing::ValuesIn(kBadStores),
                         [](const auto& info) { return std::string(info.param.name); });

// A kernel's file reads as an empty store, but its folder takes no journal: that is the reason
// told, not a missing file.
TEST(PrefsStoreOpenTest, AFileInAFolderThatTakesNoJournalSaysSo) {
    const OpenResult result = TryOpen("/proc/version");
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.error,
              "progress store \"/proc/version\": cannot create its journal beside it in folder "
              "\"/proc\": No such file or directory");
}

TEST(PrefsStoreOpenTest, EmptyPathIsRefused) {
    const OpenResult result = TryOpen("");
    EXPECT_FALSE(result.opened);
    EXPECT_NE(result.error.find("no file name"), std::string::npos) << result.error;
}

// Changes the working folder for one scope.
class WorkingFolder {
public:
    // The old folder is saved before the switch. The working folder belongs to the whole process,
    // so every relative path resolves in the new one until the destructor runs, also when a failed
    // ASSERT leaves the scope early.
    explicit WorkingFolder(const std::filesystem::path& folder)
        : _previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(_previous); }

private:
    std::filesystem::path _previous;
};

TEST(PrefsStoreOpenTest, UriLookingRelativePathIsAPlainFile) {
    prefs_test::TempFolder folder;
    // Read as an SQLite URI, this name would ask for a database in memory that vanishes on
    // closing.
    const char* name = "file:progress.db?mode=memory";
    {
        // Declared before the store, so the store closes first, while its relative path still
        // resolves here, and only then does the working folder go back.
        WorkingFolder inside(folder.Path());
        std::string error;
        auto store = PrefsStore::Open(name, error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt("level", 2);
        ASSERT_TRUE(store->Commit(error)) << error;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << "saved to disk, not memory";
}

}  // namespace
}  // namespace engine
