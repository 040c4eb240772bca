/*
 * Passes the component's music path to Audio whenever it is enabled.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/Audio.h"

namespace engine {

void MusicPlayer::OnEnable() {
    Audio::PlayMusic(_music);
}

}  // namespace engine
