/*
 * Finds the content folder anew on each call, the first match winning: the path given to
 * SetContentRoot, the environment variable, a folder beside the executable, the source tree.
 */
#include "engine/content/ContentRoot.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path& Override() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path BesideExecutable() {
    std::error_code ec;
    // Only Linux has this link; where it cannot be read, the lookup moves on.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    std::filesystem::path content = exe.parent_path() / "content";
    return std::filesystem::is_directory(content, ec) ? content : std::filesystem::path{};
}

}  // namespace

std::filesystem::path ContentRoot() {
    // Empty means not set, so setting an empty path restores the lookup.
    if (!Override().empty())
        return Override();
    if (const char* env = std::getenv("ROTORGUARD_CONTENT"); env && *env)
        return env;
    if (std::filesystem::path beside = BesideExecutable(); !beside.empty())
        return beside;
    return std::filesystem::path(ROTORGUARD_SOURCE_DIR) / "content";
}

void SetContentRoot(std::filesystem::path root) {
    Override() = std::move(root);
}

}  // namespace engine
