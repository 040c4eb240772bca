#pragma once
// SoundBank: sounds by content path, each synthesised from its recipe file once per process.
//
//   auto coin = engine::SoundBank::Load("Sounds/Coin");   // content/Sounds/Coin.json
//
// A missing or broken file is reported with one error line naming the file and the field, the
// first time only; every later Load of that path returns null quietly, so a bad sound plays as
// silence and never stops the game. Call from the game thread.
#include <memory>
#include <string_view>

#include "engine/audio/Sound.h"

namespace engine {

class SoundBank {
public:
    static std::shared_ptr<const Sound> Load(std::string_view path);
};

}  // namespace engine
