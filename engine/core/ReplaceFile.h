#pragma once
// ReplaceFile: writes a file beside its place and renames it over the old one, so a reader (or
// another run) sees the old file or the whole new one, never a part.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace engine {

// `write` fills the stream. Returns an empty string, or what failed; on failure the old file
// stays and nothing is left beside it.
std::string ReplaceFile(const std::filesystem::path& path,
                        const std::function<void(std::ostream&)>& write);

}  // namespace engine
