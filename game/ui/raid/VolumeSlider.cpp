/*
 * Maps a touch's horizontal position on the bar to the master volume, then redraws the fill from
 * the volume the audio engine reports.
 */
#include "game/ui/raid/VolumeSlider.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void VolumeSlider::SetAt(engine::Vec2 screenPoint) {
    const engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    const engine::Rect bar = rect->ScreenRect();
    if (bar.Width() <= 0)
        return;
    // On a bar from x 100 to 500, a touch at 200 gives 0.25 and one at 50 gives 0.
    engine::Audio::SetMasterVolume(
        engine::math::Clamp01((screenPoint.x - bar.min.x) / bar.Width()));
    ShowVolume();
}

void VolumeSlider::ShowVolume() {
    if (engine::UIImage* fill = _fill.Get())
        fill->SetFillAmount(engine::Audio::MasterVolume());
}
