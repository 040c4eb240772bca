/*
 * Start hooks the click to a handler that loads the active scene again under its own name.
 */
#include "game/debug/ResetButton.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

void ResetButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->OnClick.Subscribe(this, &ResetButton::Button_OnClick);
    }
}

void ResetButton::Button_OnClick() {
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}
