/*
 * Turns the command line into an Options value, driven by the table kOptions, which pairs each
 * option name with the function that reads it. ParseOptions walks the arguments and shares its
 * position with an Arguments object, so a reader that takes values moves the loop past them. The
 * first error message ends the walk, and conflicts between options are looked for only after a
 * walk without errors. The help text and the list behind the manual page come from the same table.
 */
#include "app/Options.h"

#include <charconv>
#include <limits>

#include "engine/core/Quote.h"

namespace {

// Help lines put the text of every option in one column.
constexpr size_t kHelpColumn = 24;

// Succeeds only when from_chars consumes the whole text: "12x" stops at the x, and an empty text,
// a leading space or plus sign, or a number too large for T fails too. `out` may already hold 12
// when "12x" is refused, so callers parse into a local first.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// Splits at the first equals sign: "money=5" gives "money" and 5, "=5" fails for its empty key,
// and "a=b=1" fails because "b=1" is not a number.
bool ParseSetPref(const std::string& text, std::pair<std::string, int>& out) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    out.first = text.substr(0, eq);
    return ParseNumber(text.substr(eq + 1), out.second);
}

// The command line after the option being read.
class Arguments {
public:
    // Both are kept as references, so they must outlive this object, and advancing `next` here
    // advances the caller's loop.
    Arguments(const std::vector<std::string>& args, size_t& next) : _args(args), _next(next) {}

    // The option's value: the next argument, or false when there is none.
    bool Value(std::string& out) {
        if (_next >= _args.size())
            return false;
        // Taken whatever it looks like, so a text starting with "--" also counts as the value.
        out = _args[_next++];
        return true;
    }
    // Every argument up to the next option.
    std::vector<std::string> ValuesUpToNextOption() {
        std::vector<std::string> values;
        // rfind from position 0 tests the prefix alone. The argument that ends the list is not
        // consumed, so ParseOptions reads it as the next option.
        while (_next < _args.size() && _args[_next].rfind("--", 0) != 0)
            values.push_back(_args[_next++]);
        return values;
    }

private:
    const std::vector<std::string>& _args;
    size_t& _next;
};

// Reads one option into `o`; returns the message for a bad value, or "".
using ReadOption = std::string (*)(Arguments& in, Options& o);

// `name` and `argument` must not be null, because the lookup and the help read them unchecked;
// only `help` may be.
struct OptionRow {
    const char* name;
    const char* argument;  // shown in the help; "" for a switch
    ReadOption read;
    const char* help;  // null: not listed; each "\n" starts a line under the help column
};

std::string ReadHeadless(Arguments&, Options& o) {
    o.headless = true;
    return {};
}

std::string ReadFrames(Arguments& in, Options& o) {
    std::string v;
    long frames = 0;
    if (!in.Value(v))
        return "--frames needs a number of frames";
    // Zero passes here; CheckCombination refuses it for a screenshot. Parsing into a local leaves
    // o.frames unset after an error.
    if (!ParseNumber(v, frames) || frames < 0)
        return "--frames: " + engine::Quote(v) + " is not a number of frames";
    o.frames = frames;
    return {};
}

std::string ReadPrefs(Arguments& in, Options& o) {
    // An empty path is refused because an empty prefsPath already means the default store.
    if (!in.Value(o.prefsPath) || o.prefsPath.empty())
        return "--prefs needs a file path";
    return {};
}

std::string ReadSeed(Arguments& in, Options& o) {
    std::string v;
    unsigned long seed = 0;
    if (!in.Value(v))
        return "--seed needs a number";
    // The type is unsigned, so from_chars accepts no minus sign and "-1" is an error.
    if (!ParseNumber(v, seed))
        return "--seed: " + engine::Quote(v) + " is not a number";
    o.seed = seed;
    return {};
}

std::string ReadScene(Arguments& in, Options& o) {
    if (!in.Value(o.scene) || o.scene.empty())
        return "--scene needs a scene name or build index";
    return {};
}

std::string ReadSetPref(Arguments& in, Options& o) {
    std::string v;
    std::pair<std::string, int> pref;
    if (!in.Value(v))
        return "--set-pref needs KEY=VALUE";
    if (!ParseSetPref(v, pref))
        return "--set-pref: " + engine::Quote(v) + " is not KEY=VALUE with a 32-bit integer value";
    // Repeats are appended in command line order, and a key given twice is kept twice.
    o.setPrefs.push_back(pref);
    return {};
}

std::string ReadStart(Arguments&, Options& o) {
    o.start = true;
    return {};
}

std::string ReadDebug(Arguments&, Options& o) {
    o.debug = true;
    return {};
}

std::string ReadScreenshot(Arguments& in, Options& o) {
    if (!in.Value(o.screenshotPath) || o.screenshotPath.empty())
        return "--screenshot needs a PNG file path";
    return {};
}

std::string ReadBakeTextures(Arguments& in, Options& o) {
    // The strings are copies made for this call, so moving them out leaves the argument list
    // intact.
    for (std::string& path : in.ValuesUpToNextOption())
        o.bakeTextures.push_back(std::move(path));
    if (o.bakeTextures.empty())
        return "--bake-textures needs at least one template path";
    return {};
}

std::string ReadRecord(Arguments& in, Options& o) {
    if (!in.Value(o.recordPath) || o.recordPath.empty())
        return "--record needs a file path";
    return {};
}

std::string ReadReplay(Arguments& in, Options& o) {
    if (!in.Value(o.replayPath) || o.replayPath.empty())
        return "--replay needs a file path";
    return {};
}

std::string ReadMsaa(Arguments& in, Options& o) {
    std::string v;
    int samples = 0;
    if (!in.Value(v))
        return "--msaa needs a number of samples";
    // The parse comes first, so ValidMsaa sees a real number: "3" parses and is then refused, "4x"
    // never gets that far.
    if (!ParseNumber(v, samples) || !Options::ValidMsaa(samples))
        return "--msaa: " + engine::Quote(v) + " is not 0, 2, 4 or 8 samples";
    o.msaa = samples;
    return {};
}

std::string ReadAutoplay(Arguments&, Options& o) {
    o.autoplay = true;
    return {};
}

std::string ReadRaids(Arguments& in, Options& o) {
    std::string v;
    int raids = 0;
    if (!in.Value(v))
        return "--raids needs a number of raids";
    // At least 1, so a set o.raids always holds a usable count and CheckCombination need only ask
    // whether it is set.
    if (!ParseNumber(v, raids) || raids < 1)
        return "--raids: " + engine::Quote(v) + " is not a number of raids (1 or more)";
    o.raids = raids;
    return {};
}

std::string ReadCheckContent(Arguments&, Options& o) {
    o.checkContent = true;
    return {};
}

std::string ReadContent(Arguments& in, Options& o) {
    if (!in.Value(o.contentDir) || o.contentDir.empty())
        return "--content needs a folder";
    return {};
}

std::string ReadVersion(Arguments&, Options& o) {
    o.version = true;
    return {};
}

std::string ReadHelp(Arguments&, Options& o) {
    o.help = true;
    return {};
}

// The row order is the order of the help and the manual page. A row added here is parsed and
// documented with no other change; a null help text, as for "-h", keeps a working option out of
// both.
const OptionRow kOptions[] = {
    {"--headless", "", ReadHeadless, "run without a window, as fast as the CPU allows"},
    {"--frames", "N", ReadFrames, "stop after N frames (headless default: 600)"},
    {"--prefs", "PATH", ReadPrefs,
     "saved progress store (default: $XDG_DATA_HOME/rotorguard/progress.db)"},
    {"--seed", "N", ReadSeed, "seed of the random numbers"},
    {"--scene", "NAME|INDEX", ReadScene, "start in this scene instead of the launch scene"},
    {"--set-pref", "KEY=VALUE", ReadSetPref,
     "write a saved integer before the first frame (repeatable)"},
    {"--start", "", ReadStart, "press the raid's start button once the level has run a frame"},
    {"--record", "FILE", ReadRecord, "write the pointer and frame times of every frame to FILE"},
    {"--replay", "FILE", ReadReplay,
     "play the pointer and frame times of FILE (as --record writes\n"
     "them) instead of the real pointer"},
    {"--debug", "", ReadDebug, "show the debug panel's button (clear saves, +1000 money or gears)"},
    {"--screenshot", "PATH", ReadScreenshot,
     "save frame N of --frames (default 1) as a PNG file and exit;\n"
     "needs a window (works under xvfb-run)"},
    {"--bake-textures", "TEMPLATE...", ReadBakeTextures,
     "render each template (a content path such as\n"
     "Prefabs/Effects/Explosion) to a PNG file in the data folder's\n"
     "\"Make Textures/Finish Textures\" and exit"},
    {"--msaa", "N", ReadMsaa,
     "multisampling of the window: 0 (off), 2, 4 or 8 samples a pixel;\n"
     "kept for later runs (default: 4, off on a software renderer)"},
    {"--autoplay", "", ReadAutoplay,
     "play by itself through the pointer, like a good player, and print\n"
     "one line per raid; stops after the last raid of --raids, or\n"
     "with --frames after that many frames"},
    {"--raids", "N", ReadRaids, "with --autoplay: play N raids in the scene order (default 1)"},
    {"--check-content", "", ReadCheckContent,
     "check every scene and template for what the game needs, print one\n"
     "line per problem and exit (1 when there is one)"},
    {"--content", "DIR", ReadContent,
     "play the content in DIR (default: $ROTORGUARD_CONTENT, else content\n"
     "beside the executable, else the installed data folder)"},
    {"--version", "", ReadVersion, "show the version and exit"},
    {"--help", "", ReadHelp, "show this text"},
    {"-h", "", ReadHelp, nullptr},
};

// Compares whole names, so abbreviations and forms like "--frames=5" are unknown. The pointer
// leads into the static table and stays valid.
const OptionRow* FindOption(const std::string& name) {
    for (const OptionRow& row : kOptions) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

std::string HelpLine(const OptionHelp& row) {
    std::string line = std::string("  ") + row.name;
    if (*row.argument)
        line += std::string(" ") + row.argument;
    // Pads to the help column, with two spaces at the least. "  --frames N" is 12 characters and
    // gets 12 more; "  --bake-textures TEMPLATE..." is 29, past the column, and gets just two.
    // Without the test the unsigned subtraction would wrap around to a huge count.
    line += line.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
    for (const char* c = row.help; *c; ++c) {
        line += *c;
        // Indents the continuation line so that it starts under the first one.
        if (*c == '\n')
            line += std::string(kHelpColumn, ' ');
    }
    return line + "\n";
}

// Options that cannot go together, once every option is read.
std::string CheckCombination(const Options& o) {
    // Runs on the finished options, so the order in which they were typed does not matter. The
    // first conflict found is the one reported.
    if (!o.screenshotPath.empty() && o.headless)
        return "--screenshot needs a window; it cannot be combined with --headless";
    // An unset `frames` does not compare equal to 0, so this catches only an explicit "--frames
    // 0".
    if (!o.screenshotPath.empty() && o.frames == 0)
        return "--screenshot needs at least one frame; --frames is 0";
    // Tests whether --raids was given, not its number.
    if (o.raids && !o.autoplay)
        return "--raids counts the raids of --autoplay; add --autoplay";
    if (o.autoplay && o.start)
        return "--autoplay presses the start button itself; leave out --start";
    if (o.autoplay && !o.replayPath.empty())
        return "--autoplay moves the pointer itself; it cannot be combined with --replay";
    return {};
}

}  // namespace

// Copies only pointers to string literals, so the rows stay valid after the call.
std::vector<OptionHelp> HelpedOptions() {
    std::vector<OptionHelp> rows;
    for (const OptionRow& row : kOptions) {
        if (row.help)
            rows.push_back({row.name, row.argument, row.help});
    }
    return rows;
}

std::string UsageText() {
    std::string text = "Usage: rotorguard [options]\n";
    for (const OptionHelp& row : HelpedOptions())
        text += HelpLine(row);
    return text;
}

std::string CommandLine(const std::string& program, const std::vector<std::string>& args) {
    std::string line = program;
    for (const std::string& arg : args) {
        // An empty argument needs quotes as well, or it would vanish from the shell line; it comes
        // out as ''.
        const bool plain =
            !arg.empty() && arg.find_first_of(" \t\n'\"\\$`;&|<>()*?[]#~") == std::string::npos;
        if (plain) {
            line += " " + arg;
            continue;
        }
        line += " '";
        // Nothing can be escaped inside single quotes, so each one closes the quoting, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        for (char c : arg)
            line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += "'";
    }
    return line;
}

std::string VersionText() {
    return std::string("rotorguard ") + ROTORGUARD_VERSION;
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    size_t next = 0;
    Arguments in(args, next);
    while (next < args.size() && result.error.empty()) {
        // The position moves past the name before the reader runs, so the reader starts at its own
        // value.
        const std::string& name = args[next++];
        const OptionRow* row = FindOption(name);
        // An empty message means success and keeps the loop going. After an error, `options` still
        // holds what was read before it.
        result.error =
            row ? row->read(in, result.options) : "unknown option " + engine::Quote(name);
    }
    // Skipped after an error, so the first message is not overwritten.
    if (result.error.empty())
        result.error = CheckCombination(result.options);
    return result;
}
