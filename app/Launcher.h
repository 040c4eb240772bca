#pragma once
// One run of the game: saved progress, content, the runtime and its frame loop.
#include <string>

#include "app/Options.h"

// Exit codes of the executable.
constexpr int kExitOk = 0;
constexpr int kExitContentError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStoreError = 3;
constexpr int kExitWindowError = 4;  // no window (or no screenshot) where one was asked for

// What each exit code means, as --help and the manual page say it.
struct ExitStatus {
    int code;
    const char* meaning;
};
inline constexpr ExitStatus kExitStatuses[] = {
    {kExitOk, "the run ended as asked"},
    {kExitContentError,
     "the content folder is missing, a content file is broken, or --check-content found a problem"},
    {kExitUsage, "a bad command line value or input recording"},
    {kExitStoreError,
     "the progress store cannot be opened or written, or the run's progress was not saved"},
    {kExitWindowError, "no window (or no screenshot) where one was asked for"},
};

// Runs the game as the options say and returns the exit code.
int RunGame(const Options& options);

// "scene=level_01 state=menu result=none level=0 money=0 gears=0 frames=120"; `result` is the
// raid's end, "won", "lost" or "none".
std::string SummaryLine(const std::string& result, long frames);
