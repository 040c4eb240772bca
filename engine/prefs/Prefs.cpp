/*
 * Forwards static calls to one process-wide store, which is in memory until Install swaps it.
 * Reads and writes touch the store's memory, and a commit carries the changes to its file. The
 * text of the last failed commit is shared by the frame, exit and install paths, and it decides
 * what a frame logs and how long it waits for a lock. The path functions work out the default
 * store location from the environment.
 */
#include "engine/prefs/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kFolderName = "rotorguard";
constexpr const char* kStoreFileName = "progress.db";

std::unique_ptr<PrefsStore>& Current() {
    // Built on first call, so prefs work before Install and from other static initialisers.
    static std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    return store;
}

// The message of the commit that failed last; empty while commits succeed.
std::string& LastFailure() {
    static std::string failure;
    return failure;
}

void CommitOrLog(PrefsStore& store) {
    std::string error;
    if (!store.Commit(error)) {
        Log::Error(error);
    }
}

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

// Services started without HOME still have a home folder in the user database.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? std::filesystem::path(user->pw_dir)
                                                      : std::filesystem::path();
}

}  // namespace

int Prefs::GetInt(std::string_view key, int absent) {
    return Store().GetInt(key, absent);
}

void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void Prefs::DeleteAll() {
    Store().DeleteAll();
}

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
    // The assignment below destroys the outgoing store, whose destructor does not commit, so this
    // is its last chance to save.
    CommitOrLog(Store());
    // A message left by the old store would cut the new one's lock wait to zero.
    LastFailure().clear();
    Current() = store ? std::move(store) : PrefsStore::InMemory();
}

PrefsStore& Prefs::Store() {
    return *Current();
}

void Prefs::CommitFrame() {
    std::string& failure = LastFailure();
    // A store that stays locked costs the frames no waiting and the log one line.
    const int wait = failure.empty() ? PrefsStore::kCommitLockWaitMilliseconds : 0;
    std::string error;
    if (Store().Commit(error, wait)) {
        if (!failure.empty())
            Log::Info("Saved progress: the store took this run's changes after all");
        failure.clear();
        return;
    }
    // A locked store fails with the same text frame after frame, so an error is logged when the
    // text changes.
    if (error != failure)
        Log::Error(error + "; the progress stays in memory and is saved once the store is free");
    failure = std::move(error);
}

bool Prefs::CommitAtExit(std::string& error) {
    const bool saved = Store().Commit(error, kExitLockWaitMilliseconds);
    LastFailure() = saved ? std::string() : error;
    return saved;
}

std::filesystem::path Prefs::DataFolder() {
    if (auto data = AbsoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) {
        return data / kFolderName;
    }
    const std::filesystem::path home = HomeFolder();
    // An empty home is passed on as is, since appending to it would give a path relative to the
    // working directory.
    return home.empty() ? home : home / ".local" / "share" / kFolderName;
}

std::filesystem::path Prefs::DefaultStorePath() {
    const std::filesystem::path folder = DataFolder();
    return folder.empty() ? folder : folder / kStoreFileName;
}

}  // namespace engine
