/*
 * Turns a content path into a finished sound by reading its recipe, parsing it and synthesising
 * the samples. The result is kept for the life of the process, so later loads of the same path
 * share one sound and its address stays valid as an identity.
 */
#include "engine/audio/SoundBank.h"

#include <map>
#include <string>

#include "engine/audio/detail/SoundRecipe.h"
#include "engine/audio/detail/SoundSynth.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/detail/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::shared_ptr<const Sound> Build(std::string_view path) {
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
    sound->samples = SynthesizeSound(recipe);
    return sound;
}

}  // namespace

std::shared_ptr<const Sound> SoundBank::Load(std::string_view path) {
    // Tests point the content root elsewhere; a path names a file of one root.
    static std::map<std::string, std::shared_ptr<const Sound>, std::less<>> loaded;
    std::string key = ContentRoot().string() + '\n' + std::string(path);
    auto it = loaded.find(key);
    // A failed build is stored as null too, so a broken recipe is logged once and not tried again
    // on the next play.
    if (it == loaded.end())
        it = loaded.emplace(std::move(key), Build(path)).first;
    return it->second;
}

}  // namespace engine
