/*
 * Turns the arguments into one exit code: a parse error wins over help, help over version, and the
 * game runs only when none applies.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/HelpText.h"
#include "app/Launcher.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    // Starts past argv[0], so the parser sees only real arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    parsed.options.commandLine = CommandLine(argv[0], args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rotorguard: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return kExitOk;
    }
    if (parsed.options.version) {
        std::puts(VersionText().c_str());
        return kExitOk;
    }
    return RunGame(parsed.options);
}
