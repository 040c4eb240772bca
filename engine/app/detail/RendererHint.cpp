#include "engine/app/detail/RendererHint.h"

#include <fstream>
#include <string>
#include <string_view>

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
    text.resize(static_cast<size_t>(file.gcount()));
    if (text == kSoftware)
        return true;
    if (text == kHardware)
        return false;
    return std::nullopt;
}

void Remember(const std::filesystem::path& folder, bool software) {
    if (folder.empty() || Software(folder) == software)
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Written beside and renamed over, so a reader never sees half a line.
    const std::filesystem::path path = folder / kFileName;
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        const std::string_view line = software ? kSoftware : kHardware;
        file.write(line.data(), static_cast<std::streamsize>(line.size()));
        if (!file) {
            file.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
}

}  // namespace engine::renderer_hint
