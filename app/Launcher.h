#pragma once
// One run of the game: saved progress, content, the runtime and its frame loop.
#include <string>

#include "app/Options.h"

// Exit codes of the executable.
constexpr int kExitOk = 0;
constexpr int kExitContentError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStoreError = 3;

// Runs the game as the options say and returns the exit code.
int RunGame(const Options& options);

// "scene=level_01 state=menu level=0 money=0 gears=0 frames=120"
std::string SummaryLine(long frames);
