#pragma once
// The command line of the rotorguard executable.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    // The content folder; empty: the usual search (engine/content/ContentRoot.h).
    std::string contentDir;
    // Once the level's objects have had their first frame, press the raid's start button.
    bool start = false;
    // Show the debug panel's open button in every level.
    bool debug = false;
    // Frames to run; headless runs default to kDefaultHeadlessFrames, windowed runs to no limit.
    std::optional<long> frames;
    std::string prefsPath;  // empty: the default store
    std::optional<unsigned long> seed;
    std::string scene;  // name or build index; empty: the launch scene
    std::vector<std::pair<std::string, int>> setPrefs;
    // Windowed: save frame `frames` (default 1) here as a PNG file and exit.
    std::string screenshotPath;
    // Write the pointer and frame times here while playing (InputScript.h gives the format).
    std::string recordPath;
    // Play the pointer and frame times from this file instead of the real pointer.
    std::string replayPath;
    // Content paths of templates to render to PNG files instead of playing.
    std::vector<std::string> bakeTextures;
    // Samples a pixel of the window's multisampling, saved for later runs; none: the saved one.
    std::optional<int> msaa;
    // Play by itself through the pointer, raid after raid; `raids` of them (none: 1).
    bool autoplay = false;
    std::optional<int> raids;
    // Check the content instead of playing.
    bool checkContent = false;
    // The command as typed, for hints that repeat it; set by main.
    std::string commandLine;

    static bool ValidMsaa(int samples) {
        return samples == 0 || samples == 2 || samples == 4 || samples == 8;
    }

    static constexpr long kDefaultHeadlessFrames = 600;
};

// `program` and `args` as a shell line: arguments with spaces or quotes come in single quotes.
std::string CommandLine(const std::string& program, const std::vector<std::string>& args);

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

// One option as the help and the manual page show it.
struct OptionHelp {
    const char* name;
    const char* argument;  // "" for a switch
    const char* help;      // each "\n" starts another line of the same text
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// Every listed option, in the order of the help.
std::vector<OptionHelp> HelpedOptions();
// "rotorguard 0.1.0"
std::string VersionText();
