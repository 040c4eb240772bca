#pragma once
// Engine-private: a sound file's synthesis recipe (content/Sounds/*.json, see content/FORMAT.md)
// read into plain values. Times are seconds here; a recipe with a tempo has been converted from
// beats already.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Sound.h"

namespace engine {

enum class Wave { sine, triangle, square, saw, noise };

// A value that glides exponentially from `start` to `end` over a note; 0 means "off" for filters.
struct Glide {
    float start = 0;
    float end = 0;
};

// One note a part plays: when, how long (before the release), at what pitch.
struct RecipeNote {
    float at = 0;
    float length = 0;
    Glide pitch;
};

struct RecipePart {
    Wave wave = Wave::sine;
    float gain = 0.5f;
    float attack = 0.005f;
    float decay = 0;  // time constant of the fall after the attack; 0 holds the level
    float release = 0.02f;
    float duty = 0.5f;
    float detune = 0;  // cents of a second oscillator; 0: one oscillator
    float vibratoRate = 0;
    float vibratoDepth = 0;  // semitones
    Glide lowpass;
    Glide highpass;
    float resonance = 0.7f;  // filter Q
    uint32_t seed = 1;
    std::vector<RecipeNote> notes;
};

struct SoundRecipe {
    Sound settings;    // everything but the samples
    float length = 0;  // 0: up to the end of the last note's release
    std::vector<RecipePart> parts;
};

// Reads `json` into `recipe`. False with one message naming the field ("parts[1].wave: ...").
bool ParseSoundRecipe(const nlohmann::json& json, SoundRecipe& recipe, std::string& error);

}  // namespace engine
