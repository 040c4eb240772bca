// The real executable killed (SIGKILL) while the camp character pays into a zone, then started
// again on the same progress store: the part paid is kept and the rest is paid, once.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "tests/app/RunExecutable.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

extern char** environ;

namespace {

constexpr const char* kLeftKey = "campSoldierBaseUnlockLeftPrice";
// A price that takes half a minute of game time at 100 a second, so the kill lands mid-way.
constexpr int kPrice = 3000;

// A saved integer as another process sees it on disk now; none while absent or unreadable.
std::optional<int> ReadSaved(const std::filesystem::path& store, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &query, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW)
                value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

// Starts the executable with `args`, its output into `log`.
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv{const_cast<char*>(ROTORGUARD_EXE)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, ROTORGUARD_EXE, &files, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

bool Exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

TEST(CampKillRun, AKillMidPayInKeepsThePartPaidAndTheRestartPaysTheRest) {
    prefs_test::TempFolder folder;
    const std::filesystem::path store = folder / "progress.db";
    const std::string prefs = store.string();
    const std::string price = std::to_string(kPrice);
    // The soldier base still asking kPrice and exactly that much money: the autoplay walks to
    // its zone and stands still to pay.
    const pid_t first = Spawn({"--headless", "--scene", "camp", "--autoplay", "--frames", "20000",
                               "--set-pref", "level=3", "--set-pref", "money=" + price,
                               "--set-pref", std::string(kLeftKey) + "=" + price, "--prefs", prefs},
                              folder / "first.log");
    ASSERT_GT(first, 0);

    // Wait for the pay-in to be under way on disk, then kill without warning.
    bool paying = false;
    bool exited = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!paying && !exited && std::chrono::steady_clock::now() < deadline) {
        const std::optional<int> left = ReadSaved(store, kLeftKey);
        paying = left && *left > 0 && *left <= kPrice / 2;
        exited = !paying && Exited(first);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!exited) {
        kill(first, SIGKILL);
        waitpid(first, nullptr, 0);
    }
    ASSERT_TRUE(paying) << "no pay-in seen before the run ended:\n"
                        << prefs_test::ReadBytes(folder / "first.log");

    // What the killed run left: every coin taken from the wallet is off the price.
    const std::optional<int> left = ReadSaved(store, kLeftKey);
    const std::optional<int> money = ReadSaved(store, "money");
    ASSERT_TRUE(left && money);
    EXPECT_GT(*left, 0);
    EXPECT_LT(*left, kPrice);
    EXPECT_EQ(*money, *left) << "paid " << kPrice - *left << " of " << kPrice;

    // Started again: the zone asks for the rest, the wallet pays exactly that, the base opens,
    // and the visit goes on to take off.
    ExecutableRun second =
        RunExecutable("--headless --scene camp --autoplay --frames 2500 --prefs " + prefs);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("bases=0->1 money=" + std::to_string(*left) + "->0 "),
              std::string::npos)
        << second.output;
    EXPECT_EQ(ReadSaved(store, kLeftKey), 0) << second.output;
}
