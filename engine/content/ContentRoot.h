#pragma once
// Where content files live. Every content path (scene, template) is relative to this folder and
// may not leave it.
#include <filesystem>
#include <string>

namespace engine {

// The content folder and what chose it, for messages ("--content", "ROTORGUARD_CONTENT", ...).
struct ContentLocation {
    std::filesystem::path root;
    std::string chosenBy;
};

// The first of: the folder given to SetContentRoot; the environment variable ROTORGUARD_CONTENT;
// "content" beside the running executable (a build folder); the installed data folder
// "<prefix>/share/games/rotorguard/content" of an executable in "<prefix>/games". With none of
// them present, the installed data folder, so messages name where it should be.
ContentLocation FindContent();
std::filesystem::path ContentRoot();

// "" when the content root holds a build file; otherwise one line naming the folder tried (and
// what chose it) and how to point at another.
std::string ContentRootProblem();

// Overrides the content root (the command line's --content; tests point it at their own
// files); an empty path restores the search above.
void SetContentRoot(std::filesystem::path root);

}  // namespace engine
