#pragma once
// Engine-private: synthesised samples kept on disk between runs, one file per recipe, named
// after a hash of the recipe's text, so a changed recipe gets a new file and an old file is
// never read for it. A file that is short, foreign or damaged is ignored and written again.
// The 20 s music track takes a good part of a second to make; reading it takes milliseconds.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class SoundCache {
public:
    // No folder: nothing is read or written.
    explicit SoundCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // The samples kept for `recipeText`, if the file holds exactly `length` of them intact.
    std::optional<std::vector<float>> Read(std::string_view recipeText, size_t length) const;
    // Keeps the samples for the next run; a folder that cannot be written is left alone.
    void Write(std::string_view recipeText, const std::vector<float>& samples) const;

    std::filesystem::path FileFor(std::string_view recipeText) const;

private:
    std::filesystem::path _folder;
};

}  // namespace engine
