/*
 * Stores rendered samples on disk as one fixed header followed by the raw floats. The recipe text
 * is hashed to name the file, and the same hash goes into the header, so reading accepts a file
 * only when its mark, recipe, length and sample hash all agree. Every refusal comes back as an
 * empty optional, and an empty folder turns both reading and writing off.
 */
#include "engine/audio/detail/SoundCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Fnv1a.h"
#include "engine/core/ReplaceFile.h"

namespace engine {

namespace {

// Grows whenever the synthesiser would make other samples from the same recipe.
constexpr uint64_t kSynthVersion = 1;
constexpr char kMagic[8] = {'R', 'G', 'S', 'N', 'D', '1', '\0', '\0'};

// Written and read as raw bytes, so the order and sizes of these fields are the file format.
struct Header {
    char magic[8];
    uint64_t recipeHash;
    uint64_t length;
    uint64_t samplesHash;
};

// The version is hashed in with the text, so raising it changes both the file name and the stored
// hash.
uint64_t RecipeHash(std::string_view text) {
    return Fnv1a(text.data(), text.size(), Fnv1a(&kSynthVersion, sizeof kSynthVersion));
}

uint64_t SamplesHash(const std::vector<float>& samples) {
    return Fnv1a(samples.data(), samples.size() * sizeof(float));
}

}  // namespace

std::filesystem::path SoundCache::FileFor(std::string_view recipeText) const {
    // Sixteen hex digits, ".samples" and the closing null take 25 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.samples",
                  static_cast<unsigned long long>(RecipeHash(recipeText)));
    return _folder / name;
}

std::optional<std::vector<float>> SoundCache::Read(std::string_view recipeText,
                                                   size_t length) const {
    if (_folder.empty())
        return std::nullopt;
    std::ifstream in(FileFor(recipeText), std::ios::binary);
    Header header{};
    // The length is compared with the caller's before the buffer is made, so a damaged header
    // cannot set the allocation's size.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
        header.recipeHash != RecipeHash(recipeText) || header.length != length) {
        return std::nullopt;
    }
    std::vector<float> samples(length);
    // Bytes left over after the samples also refuse the file, hence the peek for its end.
    if (!in.read(reinterpret_cast<char*>(samples.data()),
                 static_cast<std::streamsize>(length * sizeof(float))) ||
        in.peek() != std::ifstream::traits_type::eof() ||
        SamplesHash(samples) != header.samplesHash) {
        return std::nullopt;
    }
    return samples;
}

void SoundCache::Write(std::string_view recipeText, const std::vector<float>& samples) const {
    if (_folder.empty())
        return;
    std::error_code error;
    // The error code overload keeps a failure here from throwing.
    std::filesystem::create_directories(_folder, error);
    const std::filesystem::path file = FileFor(recipeText);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.recipeHash = RecipeHash(recipeText);
    header.length = samples.size();
    header.samplesHash = SamplesHash(samples);
    ReplaceFile(file, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(float)));
    });
}

}  // namespace engine
