/*
 * Switches the raid's screens in answer to the start button and to the win and lose events of
 * Game. Awake sets the level text and begins the opening fade; Start subscribes to the Game and
 * keeps the reference that OnDestroy later unsubscribes from. FadeOut and Fading share one
 * overlay, and each kills the tweens on it before starting its own, so the latest call decides the
 * alpha.
 */
#include "game/ui/raid/UIController.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/ButtonHandlers.h"
#include "engine/ui/UiTweens.h"
#include "game/core/KeySave.h"
#include "game/core/SaturatingInt.h"
#include "game/ui/menus/MenuPanel.h"

ENGINE_HANDLER(UIController, OnStart_BtnClick);

namespace {

// The saved "level" counts the levels won; the one being played is the next.
std::string PlayedLevelNumber() {
    return std::to_string(SaturatingAdd(KeySave::GetInt(KeySave::level), 1));
}

}  // namespace

void UIController::Awake() {
    _instance = this;
    if (engine::Text* text = _levelText.Get())
        text->SetText("LEVEL " + PlayedLevelNumber());
    FadeOut();
}

void UIController::Start() {
    _game = Game::Instance();
    if (Game* game = _game.Get()) {
        game->OnWinGame.Subscribe(this, &UIController::Game_OnWinGame);
        game->OnLoseGame.Subscribe(this, &UIController::Game_OnLoseGame);
    }
}

void UIController::Update() {
    using engine::Input;
    using engine::Key;
    const Game* game = _game.Get();
    // The state check limits these keys to the start menu; PauseMenu reads the same keys while the
    // raid runs.
    if (!game || game->GameState() != Game::State::menu)
        return;
    if (!Input::KeyPressedThisFrame(Key::Escape) && !Input::KeyPressedThisFrame(Key::Back))
        return;
    const AnimatedUIPanel* menu = _menuPanel.Get();
    MenuPanel* windows = menu ? menu->GetComponent<MenuPanel>() : nullptr;
    if (!windows || !windows->CloseOpenWindow())
        engine::Platform::RequestQuit();
}

void UIController::OnDestroy() {
    // The reference reads null if the Game went first, and then there is nothing to unsubscribe
    // from.
    if (Game* game = _game.Get()) {
        game->OnWinGame.Unsubscribe(this, &UIController::Game_OnWinGame);
        game->OnLoseGame.Unsubscribe(this, &UIController::Game_OnLoseGame);
    }
}

void UIController::OnStart_BtnClick() {
    if (AnimatedUIPanel* menu = _menuPanel.Get())
        menu->Close();
    if (engine::GameObject* panel = _gamePanel.Get())
        panel->SetActive(true);
    if (Game* game = Game::Instance())
        game->StartGame();
}

void UIController::FadeOut() {
    engine::CanvasGroup* group = _fading.Get();
    if (!group)
        return;
    // A tween still running would go on writing the alpha against the new one.
    engine::Tweens::KillAll(*group);
    group->GetGameObject().SetActive(true);
    group->SetAlpha(1);
    // Real time lets the fade finish while scaled time is paused. The callback holds a Ref and
    // checks it again, because the overlay may be gone by the time the fade ends.
    engine::UiTweens::Fade(*group, 0, kFadeSeconds)
        .SetRealTime(true)
        .OnComplete([overlay = engine::Ref<engine::GameObject>(group->GetGameObject())] {
            if (engine::GameObject* o = overlay.Get())
                o->SetActive(false);
        });
}

void UIController::Fading(bool active) {
    engine::CanvasGroup* group = _fading.Get();
    if (!group)
        return;
    engine::Tweens::KillAll(*group);
    // A fade to black must be seen even after the opening fade has hidden the overlay.
    if (active)
        group->GetGameObject().SetActive(true);
    // Touches pass again as soon as a fade to clear begins, not when it ends. Unlike FadeOut, that
    // fade leaves the overlay active at alpha 0.
    group->SetBlocksRaycasts(active);
    engine::UiTweens::Fade(*group, active ? 1 : 0, kFadeSeconds).SetRealTime(true);
}

void UIController::Game_OnWinGame() {
    HideGamePanel();
    EndMusicWith(kWinSound);
    if (AnimatedUIPanel* win = _winPanel.Get())
        win->Open();
    // The saved level is raised only after this event, so this is the level just won.
    if (engine::Text* text = _winLevelText.Get())
        text->SetText("COMPLETE\nLEVEL " + PlayedLevelNumber());
}

void UIController::Game_OnLoseGame() {
    HideGamePanel();
    EndMusicWith(kLoseSound);
    if (AnimatedUIPanel* lose = _losePanel.Get())
        lose->Open(kLoseScreenDelay);
}

void UIController::EndMusicWith(const char* sting) {
    // Only the music is stopped, so the sting starts at once over its 0.5 s fade.
    engine::Audio::StopMusic(kMusicEndFadeSeconds);
    engine::Audio::Play(sting);
}

void UIController::HideGamePanel() {
    if (engine::GameObject* panel = _gamePanel.Get())
        panel->SetActive(false);
}
