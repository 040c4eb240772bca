#pragma once
// Saved progress: named 32-bit integers kept in memory and mirrored to an SQLite file.
//
// How to use: the application opens the store once with PrefsStore::Open (or lets Prefs fall
// back to InMemory), reads and writes through GetInt/SetInt at any time, and calls Commit at
// the end of every frame and before it destroys the store. Reads never touch the disk; a
// commit writes all changes since the previous one in a single transaction, so a crash loses
// at most the uncommitted frame and never leaves a half-written file. Game code goes through
// the Prefs facade rather than holding a store.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefsDatabase;

class PrefsStore {
public:
    // A store that lives only as long as the object; Commit always succeeds.
    static std::unique_ptr<PrefsStore> InMemory();

    // Opens (creating when missing, along with its parent folders) the store at `file` and reads
    // every value into memory. On failure returns nullptr and sets `error` to one line naming the
    // file and the reason. An existing file that is not a readable, writable progress store is
    // never deleted, truncated or overwritten.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, std::string& error);

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    // Does not commit: the owner commits first, so a failed write is reported rather than lost.
    ~PrefsStore();

    // The stored value, or `absent` when the key has none.
    int GetInt(std::string_view key, int absent) const;
    // Takes effect at once for reads; reaches the file at the next Commit. Setting a key to the
    // value it already holds changes nothing.
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteAll();

    // True when there are changes the file has not received yet.
    bool Dirty() const;
    // Writes every change since the last successful commit in one transaction (DeleteAll first,
    // then the latest value of every key set since). No-op when nothing changed. Waits up to
    // `lockWaitMilliseconds` while another program holds the file's lock. On a failed write
    // returns false with `error` set; the values stay in memory and stay dirty, so the next
    // commit retries.
    bool Commit(std::string& error, int lockWaitMilliseconds = kCommitLockWaitMilliseconds);
    static constexpr int kCommitLockWaitMilliseconds = 50;

    // Another running game had the file open when this store opened it: the two would
    // overwrite each other's progress.
    bool SharedWithAnotherGame() const;

private:
    using Values = std::map<std::string, int, std::less<>>;

    PrefsStore(std::unique_ptr<PrefsDatabase> database, Values values);

    std::unique_ptr<PrefsDatabase> _database;  // null for an in-memory store
    Values _values;
    bool _deleteAllPending = false;
    Values _pendingSets;  // applied after the pending DeleteAll, if any
};

}  // namespace engine
