#pragma once
// Engine-private: renders a recipe's parts into mono samples at Sound::kSampleRate.
//
// Every note is an oscillator (or noise) under an envelope (linear attack, exponential fall,
// linear release), optionally glided in pitch, wobbled by vibrato and shaped by a low-pass and
// a high-pass filter. Notes add up; a looping sound folds what rings past its length back onto
// its start so the seam does not click. The result is scaled down if it would pass 1.
#include <vector>

#include "engine/audio/detail/SoundRecipe.h"

namespace engine {

std::vector<float> SynthesizeSound(const SoundRecipe& recipe);
// How many samples SynthesizeSound makes, without making them.
size_t SoundLength(const SoundRecipe& recipe);

}  // namespace engine
