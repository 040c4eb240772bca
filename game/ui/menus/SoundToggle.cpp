/*
 * Flips the mute state and reads it back for the label, which is also redrawn when the object is
 * enabled.
 */
#include "game/ui/menus/SoundToggle.h"

#include "engine/audio/Audio.h"
#include "engine/ui/ButtonHandlers.h"

ENGINE_HANDLER(SoundToggle, OnSound_BtnClick);

void SoundToggle::OnSound_BtnClick() {
    engine::Audio::SetMuted(!engine::Audio::Muted());
    ShowState();
}

void SoundToggle::ShowState() {
    if (engine::Text* label = _label.Get())
        label->SetText(engine::Audio::Muted() ? kOffText : kOnText);
}
