/*
 * Chooses the content folder by trying an override, an environment variable and two places derived
 * from the executable, in that order. The choice is made anew on each call from the stored
 * override and the environment, while the executable's folders are looked up once. The problem
 * report runs the same search, then checks the chosen folder and explains what is wrong with it.
 */
#include "engine/content/ContentRoot.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Quote.h"

namespace engine {

namespace {

// The file every content folder has at its top.
constexpr const char* kBuildFile = "build.json";
constexpr const char* kHowToPoint =
    "point at a content folder with --content DIR or the ROTORGUARD_CONTENT variable";

// ContentRootProblem compares chosenBy with this text, so FindContent must return this same
// constant.
constexpr const char* kInstalled = "the installed data folder";

// An empty path means no override is set.
std::filesystem::path& Override() {
    static std::filesystem::path root;
    return root;
}

// The two folders found from the executable's own place: a build folder's "content" beside it,
// and an installed prefix's data folder, which follows the prefix wherever it is moved.
struct ExecutableFolders {
    std::filesystem::path beside;
    std::filesystem::path installed;
};

const ExecutableFolders& FromExecutable() {
    static const ExecutableFolders folders = [] {
        ExecutableFolders found;
        std::error_code ec;
        // On Linux this link names the running executable. If it cannot be read, both folders stay
        // empty.
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec)
            return found;
        found.beside = exe.parent_path() / "content";
        // Two levels up from the file: /usr/games/x gives /usr/share/games/rotorguard/content.
        found.installed = exe.parent_path().parent_path() / "share/games/rotorguard/content";
        return found;
    }();
    return folders;
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string Shown(const std::filesystem::path& path) {
    return Quote(path.string());
}

// Why `root` is not a content folder, or "" when it is one.
std::string WhatIsWrong(const std::filesystem::path& root) {
    std::error_code ec;
    // A missing path can set the error code too, so that code is told apart from real failures
    // such as denied access.
    const std::filesystem::file_status folder = std::filesystem::status(root, ec);
    if (!std::filesystem::exists(folder))
        return ec && ec != std::errc::no_such_file_or_directory
                   ? "cannot be read (" + ec.message() + ")"
                   : "does not exist";
    if (!std::filesystem::is_directory(folder))
        return "is not a folder";
    const std::filesystem::file_status build = std::filesystem::status(root / kBuildFile, ec);
    if (std::filesystem::is_regular_file(build))
        return {};
    if (ec && ec != std::errc::no_such_file_or_directory)
        return "cannot be read (" + ec.message() + ")";
    return "has no " + std::string(kBuildFile);
}

}  // namespace

ContentLocation FindContent() {
    // An override or variable is returned without checking that the folder exists, so a mistyped
    // one is reported by ContentRootProblem and not silently passed over.
    if (!Override().empty())
        return {Override(), "--content"};
    // A variable set to an empty string counts as not set.
    if (const char* env = std::getenv("ROTORGUARD_CONTENT"); env && *env)
        return {env, "ROTORGUARD_CONTENT"};
    const ExecutableFolders& exe = FromExecutable();
    if (IsFolder(exe.beside))
        return {exe.beside, "the folder beside the executable"};
    return {exe.installed, kInstalled};
}

std::filesystem::path ContentRoot() {
    return FindContent().root;
}

std::string ContentRootProblem() {
    const ContentLocation where = FindContent();
    std::string wrong = WhatIsWrong(where.root);
    if (wrong.empty())
        return {};
    std::string problem = "no content: " + Shown(where.root) + " (" + where.chosenBy + ") " + wrong;
    // The installed folder is chosen only after the one beside the executable was not found, so
    // the message names both places, provided the executable's own path is known.
    if (where.chosenBy == kInstalled && !FromExecutable().beside.empty())
        problem += ", and there is no " + Shown(FromExecutable().beside);
    return problem + "; " + kHowToPoint;
}

// Takes effect at the next FindContent call, since no earlier result is kept.
void SetContentRoot(std::filesystem::path root) {
    Override() = std::move(root);
}

}  // namespace engine
