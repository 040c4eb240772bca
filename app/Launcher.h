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

// Runs the game as the options say and returns the exit code.
int RunGame(const Options& options);

// "scene=level_01 state=menu result=none level=0 money=0 gears=0 frames=120"; `result` is the
// raid's end, "won", "lost" or "none".
std::string SummaryLine(const std::string& result, long frames);
