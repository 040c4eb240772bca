/*
 * Kills a process that is busy committing and checks that the store on disk holds whole frames and
 * nothing older than the last reported one. A forked child writes the same number to every key,
 * commits, then sends the number through a pipe. The parent reads a random count of reports, kills
 * the child and reopens the file. Rounds share one file, so each continues from what the previous
 * kill left behind.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

constexpr int kKeys = 8;
constexpr int kRounds = 4;
constexpr int kFewestReports = 10;
constexpr int kMostReports = 60;
constexpr int kLongestExtraMicroseconds = 300;

std::string Key(int index) {
    return "slot" + std::to_string(index);
}

// The child's whole life: frames that set every key to the frame number and commit, each
// reported once it is committed, until the parent kills it.
[[noreturn]] void RunFrames(const std::filesystem::path& file, int reports) {
    std::string error;
    auto store = PrefsStore::Open(file, error);
    if (!store) {
        // Leaves without running the exit handlers copied from the test process. The distinct
        // codes appear in the parent's failure message.
        _exit(2);
    }
    // Resumes one past the saved frame, so numbers keep rising across rounds. An empty store gives
    // 0 + 1 = 1.
    for (int frame = store->GetInt(Key(0), 0) + 1;; ++frame) {
        for (int key = 0; key < kKeys; ++key) {
            store->SetInt(Key(key), frame);
        }
        if (!store->Commit(error)) {
            _exit(3);
        }
        if (write(reports, &frame, sizeof frame) != sizeof frame) {
            _exit(4);
        }
    }
}

bool ReadReport(int reports, int& frame) {
    return read(reports, &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame);
}

void SpinFor(std::chrono::microseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
    }
}

TEST(PrefsStoreDurabilityTest, KilledMidFrameKeepsEveryCommittedFrameWhole) {
    prefs_test::TempFolder folder;
    const auto file = folder / "progress.db";
    const unsigned seed = std::random_device{}();
    // The seed in the failure output allows the same random choices to be made again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            RunFrames(file, channel[1]);
        }
        // With the parent's write end closed, a child that dies early ends the reads instead of
        // leaving them waiting forever.
        close(channel[1]);

        const int wanted = std::uniform_int_distribution(kFewestReports, kMostReports)(random);
        int reported = 0;
        int lastCommitted = 0;
        for (int frame = 0; reported < wanted && ReadReport(channel[0], frame); ++reported) {
            lastCommitted = frame;
        }
        SpinFor(std::chrono::microseconds(
            std::uniform_int_distribution(0, kLongestExtraMicroseconds)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(channel[0]);
        ASSERT_EQ(reported, wanted) << "the child stopped by itself, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string error;
        auto store = PrefsStore::Open(file, error);
        ASSERT_NE(store, nullptr) << error;
        const int saved = store->GetInt(Key(0), -1);
        // The child may have committed more frames before the kill: with 20 as the last report
        // read, 21 or more is also right.
        EXPECT_GE(saved, lastCommitted);
        for (int key = 1; key < kKeys; ++key) {
            EXPECT_EQ(store->GetInt(Key(key), -1), saved) << "half a frame saved, " << Key(key);
        }
    }
}

}  // namespace
}  // namespace engine
