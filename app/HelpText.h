#pragma once
// What --help prints beyond the options: the scenes of the build, the saved keys a player may
// set with --set-pref and the exit codes.
#include <string>

#include "engine/core/Runtime.h"

// "launch, camp, level_01, ..." in build order.
std::string SceneList(const engine::SceneSource& scenes);

// The options' usage text followed by the scenes, the saved keys and the exit codes.
std::string HelpText();
