#pragma once
// UIController: the screens of a raid. The scene opens with a fade from black and the start
// menu; the start button swaps the menu for the head-up display and starts the raid; the raid's
// end hides the display, fades the music out under the win or lose sting, and opens the win
// screen at once or the lose screen a second later.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/ui/raid/AnimatedUIPanel.h"

class UIController : public engine::Behaviour {
    ENGINE_COMPONENT(UIController)
public:
    static constexpr float kFadeSeconds = 0.5f;
    // The lose screen waits this long (real time) after the loss.
    static constexpr float kLoseScreenDelay = 1;
    static constexpr float kMusicEndFadeSeconds = 0.5f;
    static constexpr const char* kWinSound = "Sounds/Win";
    static constexpr const char* kLoseSound = "Sounds/Lose";

    // The controller created last, or null.
    static UIController* Instance() { return _instance.Get(); }

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_menuPanel", _menuPanel);
        v("_levelText", _levelText);
        v("_gamePanel", _gamePanel);
        v("_winPanel", _winPanel);
        v("_losePanel", _losePanel);
        v("_winLevelText", _winLevelText);
        v("_fading", _fading);
    }

    // Start button: closes the menu, shows the head-up display and starts the raid.
    void OnStart_BtnClick();

    // Shows the overlay fully black and fades it out, hiding it at the end.
    void FadeOut();
    // Fades the overlay to black (`active`, catching touches meanwhile) or back to clear.
    void Fading(bool active);

protected:
    void Awake() override;
    void Start() override;
    // Escape or a phone's back key in the start menu closes its open window, or else leaves the
    // game, as closing the window does.
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<UIController> _instance;

    engine::Ref<AnimatedUIPanel> _menuPanel;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::GameObject> _gamePanel;
    engine::Ref<AnimatedUIPanel> _winPanel;
    engine::Ref<AnimatedUIPanel> _losePanel;
    engine::Ref<engine::Text> _winLevelText;
    engine::Ref<engine::CanvasGroup> _fading;

    engine::Ref<Game> _game;

    void Game_OnWinGame();
    void Game_OnLoseGame();
    void HideGamePanel();
    void EndMusicWith(const char* sting);
};
