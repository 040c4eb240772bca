#pragma once
// --bake-textures: renders templates to PNG files with MakeTextures and exits.
#include "app/Options.h"

// Bakes options.bakeTextures (content paths of templates) into the data folder's
// "Make Textures/Finish Textures" and returns the exit code. Draws through a hidden window when
// one can be opened (not --headless); otherwise the pictures come out blank.
int BakeTextures(const Options& options);
