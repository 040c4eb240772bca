/*
 * Keeps one yes-or-no answer about the renderer as a one-line file, read back by exact match and
 * rewritten only when the answer differs.
 */
#include "engine/app/detail/RendererHint.h"

#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/ReplaceFile.h"

namespace engine::renderer_hint {

namespace {

constexpr const char* kFileName = "renderer";
constexpr std::string_view kSoftware = "software\n";
constexpr std::string_view kHardware = "hardware\n";
// Longer than either line: a bigger file is not ours, whatever it starts with.
constexpr std::streamsize kMaxRead = 16;

}  // namespace

std::optional<bool> Software(const std::filesystem::path& folder) {
    if (folder.empty())
        return std::nullopt;
    std::ifstream file(folder / kFileName, std::ios::binary);
    std::string text(kMaxRead, '\0');
    file.read(text.data(), kMaxRead);
    // A missing file reads 0 bytes and ends as empty text, which matches neither line. A file of
    // 16 bytes or more fills the buffer and cannot match either.
    text.resize(static_cast<size_t>(file.gcount()));
    if (text == kSoftware)
        return true;
    if (text == kHardware)
        return false;
    return std::nullopt;
}

void Remember(const std::filesystem::path& folder, bool software) {
    // No stored answer compares unequal to both true and false, so a missing or garbled file is
    // written anew.
    if (folder.empty() || Software(folder) == software)
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string_view line = software ? kSoftware : kHardware;
    ReplaceFile(folder / kFileName, [&](std::ostream& out) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    });
}

}  // namespace engine::renderer_hint
