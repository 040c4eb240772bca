#pragma once
// Where content files live. Every content path (scene, template) is relative to this folder and
// may not leave it.
#include <filesystem>

namespace engine {

// The first of: the folder given to SetContentRoot; the environment variable ROTORGUARD_CONTENT;
// "content" beside the running executable, if it exists; the source tree's "content".
std::filesystem::path ContentRoot();

// Overrides the content root (tests point it at their own files); an empty path restores the
// search above.
void SetContentRoot(std::filesystem::path root);

}  // namespace engine
