#include "engine/audio/SoundBank.h"

#include <cstdlib>
#include <map>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/SoundCache.h"
#include "engine/audio/detail/SoundRecipe.h"
#include "engine/audio/detail/SoundSynth.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/detail/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::filesystem::path& CacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::vector<float> Samples(const SoundRecipe& recipe, std::string_view text) {
    const SoundCache cache(CacheFolder());
    if (auto kept = cache.Read(text, SoundLength(recipe)))
        return std::move(*kept);
    std::vector<float> samples = SynthesizeSound(recipe);
    cache.Write(text, samples);
    return samples;
}

// Without anything to hear it a sound keeps only its length: the 20 s music alone takes most
// of a headless run's first frame to make.
std::shared_ptr<const Sound> Build(std::string_view path, bool audible) {
    std::string text, error;
    if (!ContentFile::Read(path, text, error)) {
        Log::Error("sound " + error);
        return nullptr;
    }
    nlohmann::json json;
    SoundRecipe recipe;
    if (!ContentFile::Parse(text, json, error) || !ParseSoundRecipe(json, recipe, error)) {
        Log::Error(ContentFile::DisplayName(path) + ": " + error);
        return nullptr;
    }
    auto sound = std::make_shared<Sound>(recipe.settings);
    sound->path = std::string(path);
    if (audible)
        sound->samples = Samples(recipe, text);
    else
        sound->unmadeLength = SoundLength(recipe);
    return sound;
}

}  // namespace

void SoundBank::SetCacheFolder(std::filesystem::path folder) {
    CacheFolder() = std::move(folder);
}

std::filesystem::path SoundBank::DefaultCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && std::filesystem::path(cache).is_absolute())
        return std::filesystem::path(cache) / kCacheFolderName;
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".cache" / kCacheFolderName;
    return {};
}

std::shared_ptr<const Sound> SoundBank::Load(std::string_view path) {
    // Tests point the content root elsewhere; a path names a file of one root.
    static std::map<std::string, std::shared_ptr<const Sound>, std::less<>> loaded;
    std::string key = ContentRoot().string() + '\n' + std::string(path);
    const bool audible = Audio::Audible();
    auto it = loaded.find(key);
    if (it == loaded.end()) {
        it = loaded.emplace(std::move(key), Build(path, audible)).first;
    } else if (audible && it->second && it->second->unmadeLength > 0) {
        // Voices already playing the silent one keep it; new ones are heard.
        it->second = Build(path, audible);
    }
    return it->second;
}

}  // namespace engine
