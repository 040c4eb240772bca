#pragma once
// The saved progress game code reads and writes: named 32-bit integers.
//
// How to use: call Prefs::GetInt / SetInt / HasKey / DeleteAll from anywhere. The application
// installs the disk store at start-up (PrefsStore::Open on DefaultStorePath() or the path given
// on the command line) and the frame loop calls CommitFrame at the end of every frame and at exit.
// Until a store is installed an in-memory one is used, which is what tests run on.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class Prefs {
public:
    static int GetInt(std::string_view key, int absent = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteAll();

    // Replaces the current store (nullptr installs a fresh in-memory one). The outgoing store's
    // pending changes are committed first, and a failure to do so is logged.
    static void Install(std::unique_ptr<PrefsStore> store);
    // The current store; valid until the next Install.
    static PrefsStore& Store();

    // Commits the current store; called by the frame loop at the end of each frame. A failed
    // write is logged as an error once and retried at every later call, without waiting for the
    // lock again, until it succeeds (which is logged too).
    static void CommitFrame();
    // The last commit before the program ends: waits up to kExitLockWaitMilliseconds for a lock.
    // False with `error` when the store still has not received every change.
    static bool CommitAtExit(std::string& error);
    static constexpr int kExitLockWaitMilliseconds = 2000;

    // $XDG_DATA_HOME/rotorguard, or ~/.local/share/rotorguard when XDG_DATA_HOME is unset, empty
    // or relative. Empty when no home folder can be found either.
    static std::filesystem::path DataFolder();
    // DataFolder() / "progress.db", or empty when DataFolder() is.
    static std::filesystem::path DefaultStorePath();
};

}  // namespace engine
