// The same raid drawn on the desktop OpenGL core profile under X, on OpenGL ES, and on a Wayland
// compositor (weston nested in the test's X server, as a phone's portrait screen) must look the
// same: every run advances 1/60 s a frame from the same seed, so frame N is the same moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/RunExecutable.h"
#include "tests/support/Picture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kRaid = "--scene level_01 --start --seed 3 --frames 240 --msaa 0 ";

// Share of the pixels whose colour differs by more than a rounding step in some channel.
float DifferentShare(const Picture& a, const Picture& b) {
    constexpr int kTolerance = 8;
    size_t different = 0;
    const size_t pixels = a.rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]) > kTolerance) {
                ++different;
                break;
            }
        }
    }
    return pixels ? static_cast<float>(different) / pixels : 1.0f;
}

// Colours of a picture that is more than a cleared screen.
size_t DistinctColours(const Picture& p) {
    std::vector<bool> seen(1 << 15);
    size_t count = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const int key = (p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 | p.rgba[i + 2] >> 3;
        if (!seen[key]) {
            seen[key] = true;
            ++count;
        }
    }
    return count;
}

// Two runs of one raid differ at most in the odd rounding of an edge.
constexpr float kSameShare = 0.01f;
constexpr size_t kLevelColours = 50;

class WindowedProfiles : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() / ("rotorguard-profiles-" + std::to_string(::getpid()));
    WindowedProfiles() { fs::create_directories(dir); }
    ~WindowedProfiles() override { fs::remove_all(dir); }

    // A raid's screenshot on `gl`; skips the test when no window opens.
    ExecutableRun Shoot(const std::string& name, const std::string& gl,
                        const std::string& environment = "") {
        return RunExecutable(kRaid + "--gl " + gl + " --prefs " + (dir / (name + ".db")).string() +
                                 " --screenshot " + (dir / (name + ".png")).string(),
                             environment);
    }
};

TEST_F(WindowedProfiles, EsDrawsTheRaidAsCoreDoes) {
    ExecutableRun core = Shoot("core", "core");
    if (core.exitCode == 4)
        GTEST_SKIP() << core.output;
    ASSERT_EQ(core.exitCode, 0) << core.output;
    ExecutableRun es = Shoot("es", "es");
    ASSERT_EQ(es.exitCode, 0) << es.output;

    const Picture a = LoadPicture((dir / "core.png").string());
    const Picture b = LoadPicture((dir / "es.png").string());
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_GT(DistinctColours(a), kLevelColours) << "the level is drawn";
    EXPECT_LT(DifferentShare(a, b), kSameShare);
}

TEST_F(WindowedProfiles, AutoSaysWhichProfileItGotAndTheChoiceIsKept) {
    const std::string prefs = (dir / "kept.db").string();
    auto run = [&](const std::string& gl) {
        return RunExecutable("--frames 1 " + gl + "--prefs " + prefs + " --screenshot " +
                             (dir / "shot.png").string());
    };
    const std::string kAutoLine = "GL: OpenGL 3.3 core\n";
    ExecutableRun es = run("--gl es ");
    if (es.exitCode == 4)
        GTEST_SKIP() << es.output;
    ASSERT_EQ(es.exitCode, 0) << es.output;
    EXPECT_EQ(es.output.find("GL: "), std::string::npos) << "only auto says it";
    ExecutableRun automatic = run("--gl auto ");
    ASSERT_EQ(automatic.exitCode, 0) << automatic.output;
    EXPECT_NE(automatic.output.find(kAutoLine), std::string::npos) << automatic.output;

    // Without --gl the saved choice holds (the ES pass of the suite names its own).
    if (!TestGlName().empty())
        return;
    EXPECT_NE(run("").output.find(kAutoLine), std::string::npos) << "auto was kept";
    run("--gl es ");
    EXPECT_EQ(run("").output.find("GL: "), std::string::npos) << "es was kept";
}

// A weston compositor on its x11 backend inside the test's X server, showing one portrait
// output the size of the game's default window, as a phone's screen would.
class NestedWeston {
public:
    explicit NestedWeston(const fs::path& runtimeDir) : _runtimeDir(runtimeDir) {
        fs::create_directories(runtimeDir);
        ::chmod(runtimeDir.c_str(), 0700);
    }
    ~NestedWeston() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }

    // False when weston cannot run here.
    bool Start() {
        const std::string runtime = "XDG_RUNTIME_DIR=" + _runtimeDir.string();
        std::vector<std::string> args = {"weston",
                                         "--backend=x11-backend.so",
                                         "--shell=kiosk-shell.so",
                                         "--socket=" + Socket(),
                                         "--width=540",
                                         "--height=960",
                                         "--idle-time=0",
                                         "--log=" + (_runtimeDir / "weston.log").string()};
        std::vector<std::string> environment = {runtime};
        for (char** e = environ; *e; ++e) {
            if (std::string(*e).rfind("XDG_RUNTIME_DIR=", 0) != 0)
                environment.push_back(*e);
        }
        auto pointers = [](std::vector<std::string>& strings) {
            std::vector<char*> out;
            for (std::string& s : strings)
                out.push_back(s.data());
            out.push_back(nullptr);
            return out;
        };
        auto argv = pointers(args);
        auto envp = pointers(environment);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawnp(&_pid, "weston", &quiet, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&quiet);
        if (failed) {
            _pid = -1;
            return false;
        }
        return WaitForSocket();
    }

    std::string Socket() const { return "rotorguard-" + std::to_string(::getpid()); }
    // What a client needs in front of its command to draw on this compositor, and on nothing
    // else: without DISPLAY it cannot fall back on the X server.
    std::string Environment() const {
        return "DISPLAY= XDG_RUNTIME_DIR=" + _runtimeDir.string() + " WAYLAND_DISPLAY=" + Socket() +
               " SDL_VIDEODRIVER=wayland";
    }
    std::string Log() const {
        std::ifstream in(_runtimeDir / "weston.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    bool WaitForSocket() {
        constexpr int kAttempts = 100;
        for (int i = 0; i < kAttempts; ++i) {
            if (fs::exists(_runtimeDir / Socket()))
                return true;
            if (::waitpid(_pid, nullptr, WNOHANG) == _pid) {
                _pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    fs::path _runtimeDir;
    pid_t _pid = -1;
};

TEST_F(WindowedProfiles, WaylandDrawsTheRaidAsX11Does) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "weston's x11 backend needs an X server (run under xvfb-run)";
    const std::string gl = TestGlName().empty() ? "auto" : TestGlName();
    ExecutableRun x11 = Shoot("x11", gl);
    if (x11.exitCode == 4)
        GTEST_SKIP() << x11.output;
    ASSERT_EQ(x11.exitCode, 0) << x11.output;

    NestedWeston weston(dir / "runtime");
    ASSERT_TRUE(weston.Start()) << "weston did not start (scripts/setup installs it)\n"
                                << weston.Log();
    ExecutableRun wayland = Shoot("wayland", gl, weston.Environment());
    ASSERT_EQ(wayland.exitCode, 0) << wayland.output << weston.Log();

    const Picture a = LoadPicture((dir / "x11.png").string());
    const Picture b = LoadPicture((dir / "wayland.png").string());
    ASSERT_EQ(a.width, b.width) << "the phone-sized output is filled";
    ASSERT_EQ(a.height, b.height);
    EXPECT_GT(DistinctColours(b), kLevelColours) << "the level is drawn";
    EXPECT_LT(DifferentShare(a, b), kSameShare);
}

}  // namespace
