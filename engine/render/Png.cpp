#include "engine/render/Png.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Quote.h"

namespace engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Screenshots are taken at the end of a run and wait on the file: the "sub" filter with the
// lightest compression writes a window's picture in a third of stb's default time, a tenth
// larger.
constexpr int kPngFilterSub = 1;
constexpr int kPngCompressionLevel = 1;

std::string Failure(const std::filesystem::path& path, const std::string& cause) {
    return "Cannot write PNG " + Quote(path.string()) + ": " + cause;
}

}  // namespace

std::string Png::Write(const std::filesystem::path& path, int width, int height,
                       std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0)
        return Failure(path, "empty picture");
    size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() != expected) {
        return Failure(path, std::to_string(rgba.size()) + " bytes for " + std::to_string(width) +
                                 " x " + std::to_string(height) + " pixels");
    }
    std::vector<uint8_t> encoded;
    stbi_write_force_png_filter = kPngFilterSub;
    stbi_write_png_compression_level = kPngCompressionLevel;
    if (!stbi_write_png_to_func(AppendBytes, &encoded, width, height, 4, rgba.data(), width * 4)) {
        return Failure(path, "encoding failed");
    }
    // Write beside the target and rename over it, so a failure never leaves half a file.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return Failure(path, std::strerror(errno));
        file.write(reinterpret_cast<const char*>(encoded.data()),
                   static_cast<std::streamsize>(encoded.size()));
        file.close();
        if (!file) {
            std::string cause = std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return Failure(path, cause);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Failure(path, error.message());
    }
    return {};
}

}  // namespace engine
