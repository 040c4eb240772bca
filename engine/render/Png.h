#pragma once
// Png: writes 8-bit RGBA pictures as PNG files.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class Png {
public:
    // Writes `rgba` (width * height * 4 bytes, top row first) to `path`, replacing any file of
    // that name. The folder must exist. Returns an empty string on success, otherwise a message
    // naming the path and the cause; a failed write leaves an existing file as it was.
    static std::string Write(const std::filesystem::path& path, int width, int height,
                             std::span<const uint8_t> rgba);
    static std::string Write(const std::filesystem::path& path, const Image& image) {
        return Write(path, image.width, image.height, image.rgba);
    }
};

}  // namespace engine
