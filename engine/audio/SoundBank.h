#pragma once
// SoundBank: sounds by content path, each synthesised from its recipe file once per process,
// the first time it is loaded while something can hear it (Audio::Audible). Before that a
// sound carries only its length, so voices still start and end on time in headless runs.
//
//   auto coin = engine::SoundBank::Load("Sounds/Coin");   // content/Sounds/Coin.json
//
// A missing or broken file is reported with one error line naming the file and the field, the
// first time only; every later Load of that path returns null quietly, so a bad sound plays as
// silence and never stops the game. Call from the game thread.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/Sound.h"

namespace engine {

class SoundBank {
public:
    static std::shared_ptr<const Sound> Load(std::string_view path);
    // Where made samples are kept between runs (none by default: nothing is kept). A file is
    // named after its recipe's hash and made again when it does not match.
    static void SetCacheFolder(std::filesystem::path folder);
    // $XDG_CACHE_HOME/rotorguard, or ~/.cache/rotorguard; empty when neither is known.
    static std::filesystem::path DefaultCacheFolder();
    static constexpr const char* kCacheFolderName = "rotorguard";
};

}  // namespace engine
