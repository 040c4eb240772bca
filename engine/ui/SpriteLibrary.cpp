/*
 * Supplies sprites by name, drawing three shapes in code and reading the others from PNG files.
 * Find is the entry point: it looks in a cache for the process, then calls Procedural or LoadPng
 * and stores the outcome, even a null one. The shapes are signed distance functions that Shape
 * samples at each pixel and Coverage turns into alpha. LoadPng checks the path, resolves it on
 * disk, checks where it ended up, and only then reads and decodes.
 */
#include "engine/ui/SpriteLibrary.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/content/detail/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Quote.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kShapeSize = 128;
constexpr float kRingWidth = 0.12f;  // of the diameter
constexpr int kRoundedSize = 64;
constexpr float kRoundedRadius = 24;  // pixels, also the slicing border

// Coverage of a pixel by a shape given as a signed distance (negative inside), in pixels: a one
// pixel soft edge.
uint8_t Coverage(float distance) {
    float c = std::clamp(0.5f - distance, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(c * 255));
}

// Every pixel is white and only alpha carries the shape. `distance` is called with pixel centres,
// hence the added 0.5.
template <class Distance>
Image Shape(int size, Distance distance) {
    Image image{size, size, std::vector<uint8_t>(static_cast<size_t>(size * size) * 4, 255)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            image.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = Coverage(distance(p));
        }
    }
    return image;
}

// Any name other than "circle" and "ring" yields the rounded rectangle, so callers test
// IsProcedural first.
Sprite Procedural(std::string_view name) {
    const float half = kShapeSize * 0.5f;
    const Vec2 centre(half);
    // The radius is half - 1, or 63 of 64 pixels, which leaves room for the soft edge inside the
    // image.
    if (name == "circle")
        return {Shape(kShapeSize, [&](Vec2 p) { return glm::length(p - centre) - half + 1; }), 0};
    if (name == "ring") {
        float width = kRingWidth * kShapeSize;
        // The band is 15.36 pixels wide around a radius of 55.32, so its outer edge lies at 63,
        // the same as the disc's.
        float middle = half - 1 - width * 0.5f;
        return {Shape(kShapeSize,
                      [&](Vec2 p) {
                          return std::abs(glm::length(p - centre) - middle) - width * 0.5f;
                      }),
                0};
    }
    // "rounded": distance to a rectangle inset by the corner radius.
    const float r = kRoundedRadius, h = kRoundedSize * 0.5f;
    auto distance = [&](Vec2 p) {
        // q is the distance past the inner rectangle, whose half size is 32 - 24 = 8. At the
        // middle of the right edge q is (24, -8), and 24 + 0 - 24 gives 0. The min term counts
        // only inside the inner rectangle, where both parts of q are negative.
        Vec2 q = glm::abs(p - Vec2(h)) - Vec2(h - r);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
    return {Shape(kRoundedSize, distance), kRoundedRadius};
}

// Compares whole path components, so a sibling folder whose name merely begins with the root's
// name does not match. Both paths must be canonical.
bool Inside(const fs::path& file, const fs::path& root) {
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

}  // namespace

bool SpriteLibrary::IsProcedural(std::string_view name) {
    return name == "circle" || name == "ring" || name == "rounded";
}

bool SpriteLibrary::LoadPng(std::string_view path, Image& out, std::string& error) {
    std::string shown = "content/" + CutForMessage(path) + ".png";
    // An empty reason means the path was accepted; this runs before the disk is touched.
    if (std::string reason = ContentFile::CheckPath(path); !reason.empty()) {
        error = "sprite " + Quote(path) + ": " + reason;
        return false;
    }
    std::error_code ec;
    fs::path root = fs::canonical(ContentRoot(), ec);
    fs::path file;
    // canonical follows links and fails on a missing file, so Inside below judges the real
    // location. A missing root ends in the same "no such file" message.
    if (!ec)
        file = fs::canonical(root / (std::string(path) + ".png"), ec);
    if (ec) {
        error = shown + ": no such file";
        return false;
    }
    if (!Inside(file, root)) {
        error = "sprite " + Quote(path) + ": path leaves content/";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // Some platforms let a directory be opened as a stream, so the file type is tested as well.
    if (!fs::is_regular_file(file, ec) || !in) {
        error = shown + ": cannot read the file";
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                  &width, &height, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = shown + ": not a readable PNG (" + std::string(why ? why : "unknown") + ")";
        return false;
    }
    // Four channels were requested, so the buffer holds four bytes per pixel whatever `channels`
    // reports for the file. The pixels are copied out before stb's buffer is freed.
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    out = Image{width, height, std::vector<uint8_t>(pixels, pixels + count)};
    stbi_image_free(pixels);
    return true;
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) {
    if (name.empty())
        return nullptr;
    // std::less<> lets find take the string_view directly, without building a string for each
    // lookup.
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    std::shared_ptr<const Sprite> sprite;
    if (IsProcedural(name)) {
        sprite = std::make_shared<Sprite>(Procedural(name));
    } else {
        Sprite loaded;
        std::string error;
        if (LoadPng(name, loaded.pixels, error))
            sprite = std::make_shared<Sprite>(std::move(loaded));
        else
            Log::Error(error);  // once: the failure is cached too
    }
    cache.emplace(std::string(name), sprite);
    return sprite;
}

}  // namespace engine
