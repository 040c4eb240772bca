#include "app/Options.h"

#include <charconv>
#include <limits>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

bool ParseSetPref(const std::string& text, std::pair<std::string, int>& out) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    out.first = text.substr(0, eq);
    return ParseNumber(text.substr(eq + 1), out.second);
}

}  // namespace

std::string UsageText() {
    return "Usage: rotorguard [options]\n"
           "  --headless            run without a window, as fast as the CPU allows\n"
           "  --frames N            stop after N frames (headless default: 600)\n"
           "  --prefs PATH          saved progress store (default: "
           "$XDG_DATA_HOME/rotorguard/progress.db)\n"
           "  --seed N              seed of the random numbers\n"
           "  --scene NAME|INDEX    start in this scene instead of the launch scene\n"
           "  --set-pref KEY=VALUE  write a saved integer before the first frame (repeatable)\n"
           "  --start               press the raid's start button once the level has run a frame\n"
           "  --record FILE         write the pointer and frame times of every frame to FILE\n"
           "  --replay FILE         play the pointer and frame times of FILE (as --record writes\n"
           "                        them) instead of the real pointer\n"
           "  --screenshot PATH     save frame N of --frames (default 1) as a PNG file and exit;\n"
           "                        needs a window (works under xvfb-run)\n"
           "  --bake-textures TEMPLATE...  render each template (a content path such as\n"
           "                        Prefabs/Effects/Explosion) to a PNG file in the data folder's\n"
           "                        \"Make Textures/Finish Textures\" and exit\n"
           "  --help                show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty())
                return fail("--screenshot needs a PNG file path");
            o.screenshotPath = v;
        } else if (arg == "--bake-textures") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.bakeTextures.push_back(args[++i]);
            if (o.bakeTextures.empty())
                return fail("--bake-textures needs at least one template path");
        } else if (arg == "--record") {
            if (!value(v) || v.empty())
                return fail("--record needs a file path");
            o.recordPath = v;
        } else if (arg == "--replay") {
            if (!value(v) || v.empty())
                return fail("--replay needs a file path");
            o.replayPath = v;
        } else if (arg == "--start") {
            o.start = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            long frames = 0;
            if (!value(v))
                return fail("--frames needs a number of frames");
            if (!ParseNumber(v, frames) || frames < 0)
                return fail("--frames: \"" + v + "\" is not a number of frames");
            o.frames = frames;
        } else if (arg == "--prefs") {
            if (!value(v) || v.empty())
                return fail("--prefs needs a file path");
            o.prefsPath = v;
        } else if (arg == "--seed") {
            unsigned long seed = 0;
            if (!value(v))
                return fail("--seed needs a number");
            if (!ParseNumber(v, seed))
                return fail("--seed: \"" + v + "\" is not a number");
            o.seed = seed;
        } else if (arg == "--scene") {
            if (!value(v) || v.empty())
                return fail("--scene needs a scene name or build index");
            o.scene = v;
        } else if (arg == "--set-pref") {
            std::pair<std::string, int> pref;
            if (!value(v))
                return fail("--set-pref needs KEY=VALUE");
            if (!ParseSetPref(v, pref))
                return fail("--set-pref: \"" + v +
                            "\" is not KEY=VALUE with a 32-bit integer value");
            o.setPrefs.push_back(pref);
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    if (!o.screenshotPath.empty() && o.headless)
        return fail("--screenshot needs a window; it cannot be combined with --headless");
    if (!o.screenshotPath.empty() && o.frames == 0)
        return fail("--screenshot needs at least one frame; --frames is 0");
    return result;
}
