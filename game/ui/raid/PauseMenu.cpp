/*
 * Opens and closes the pause panel, and stops time and sound along with it. The pause and resume
 * buttons, the keys and the window going away all end in Pause or Resume, where the _open flag
 * makes a repeated call do nothing. The same flag tells OnDestroy whether there is a pause to
 * undo. Update polls the keys and the window each frame and keeps the pause button in step with
 * the raid.
 */
#include "game/ui/raid/PauseMenu.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/ButtonHandlers.h"
#include "game/core/Game.h"
#include "game/core/LevelLoader.h"

ENGINE_HANDLER(PauseMenu, OnPause_BtnClick);
ENGINE_HANDLER(PauseMenu, OnResume_BtnClick);
ENGINE_HANDLER(PauseMenu, OnRestart_BtnClick);
ENGINE_HANDLER(PauseMenu, OnSound_BtnClick);
ENGINE_HANDLER(PauseMenu, OnMusic_BtnClick);
ENGINE_HANDLER(PauseMenu, OnQuit_BtnClick);

void PauseMenu::Awake() {
    ShowPanel(false);
    if (engine::GameObject* quit = _quitButton.Get())
        quit->SetActive(engine::Platform::kDesktop);
}

void PauseMenu::OnDestroy() {
    // A scene load while paused must not leave the next scene standing still.
    if (_open) {
        engine::Time::SetPaused(false);
        engine::Audio::SetPaused(false);
    }
}

bool PauseMenu::RaidRunning() {
    const Game* game = Game::Instance();
    return game && game->GameState() == Game::State::game;
}

bool PauseMenu::PauseKeyPressed() {
    using engine::Input;
    using engine::Key;
    return Input::KeyPressedThisFrame(Key::Escape) || Input::KeyPressedThisFrame(Key::P) ||
           Input::KeyPressedThisFrame(Key::Back);
}

void PauseMenu::Update() {
    const bool away = engine::Platform::WindowAway();
    // Only the frame on which the window goes away counts; otherwise a raid resumed while it is
    // still away would pause again at once.
    const bool wentAway = away && !_windowWasAway;
    _windowWasAway = away;
    // One branch per frame: the key press that closes the menu must not open it again.
    if (_open && PauseKeyPressed())
        Resume();
    else if (wentAway || PauseKeyPressed())
        Pause();
    if (engine::GameObject* button = _pauseButton.Get())
        button->SetActive(RaidRunning() && !_open);
}

void PauseMenu::Pause() {
    if (_open || !RaidRunning())
        return;
    _open = true;
    engine::Time::SetPaused(true);
    engine::Audio::SetPaused(true);
    ShowPanel(true);
}

void PauseMenu::Resume() {
    if (!_open)
        return;
    _open = false;
    engine::Time::SetPaused(false);
    engine::Audio::SetPaused(false);
    ShowPanel(false);
}

void PauseMenu::OnRestart_BtnClick() {
    // Closing first sets time and sound running before the level loads, and leaves OnDestroy
    // nothing to undo.
    Resume();
    if (Game* game = Game::Instance())
        game->LoseGame(Game::LossReason::restart);
    LevelLoader::LoadCurrentLevel();
}

void PauseMenu::OnSound_BtnClick() {
    engine::Audio::SetMuted(!engine::Audio::Muted());
    ShowSoundState();
}

void PauseMenu::OnMusic_BtnClick() {
    // The bus volume is itself the switch: anything above 0 counts as on. Switching back on sets
    // 1, not the volume it had before.
    const bool on = engine::Audio::BusVolume(engine::AudioBus::music) > 0;
    engine::Audio::SetBusVolume(engine::AudioBus::music, on ? 0 : 1);
    ShowSoundState();
}

void PauseMenu::OnQuit_BtnClick() {
    engine::Platform::RequestQuit();
}

void PauseMenu::ShowPanel(bool shown) {
    if (engine::GameObject* panel = _panel.Get())
        panel->SetActive(shown);
    // The audio state may have changed while the panel was hidden, so the labels are read afresh
    // on each opening.
    if (shown)
        ShowSoundState();
}

void PauseMenu::ShowSoundState() {
    if (engine::Text* label = _soundLabel.Get())
        label->SetText(engine::Audio::Muted() ? kSoundOffText : kSoundOnText);
    if (engine::Text* label = _musicLabel.Get())
        label->SetText(engine::Audio::BusVolume(engine::AudioBus::music) > 0 ? kMusicOnText
                                                                             : kMusicOffText);
}
