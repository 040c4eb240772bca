/*
 * Starts a raid without a real pointer: it looks through the scene's buttons for a usable one
 * bound to the start handler, and falls back to the Game itself.
 */
#include "app/StartPress.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"

namespace {

constexpr std::string_view kStartHandler = "::OnStart_BtnClick";

bool IsStartButton(const engine::Button& button) {
    if (!button.IsActiveAndEnabled())
        return false;
    for (const engine::ButtonBinding& binding : button.Bindings()) {
        // Only the end is compared, so a handler of this name matches whichever class precedes it.
        if (binding.method.ends_with(kStartHandler))
            return true;
    }
    return false;
}

}  // namespace

bool PressStart() {
    for (engine::Button* button : engine::SceneManager::FindObjectsOfType<engine::Button>()) {
        if (IsStartButton(*button)) {
            button->Click();
            return true;
        }
    }
    Game* game = Game::Instance();
    if (!game)
        return false;
    game->StartGame();
    return true;
}
