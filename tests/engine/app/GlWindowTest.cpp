#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/app/Screen.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/GlTestWindow.h"

namespace {

using GlWindow = GlTestWindow;

TEST_F(GlWindow, OpensPortraitAttachesTheRendererAndHearsQuit) {
    EXPECT_TRUE(engine::RenderSystem::HasContext());
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Height(), 960);
    engine::Window second;
    std::string error;
    EXPECT_FALSE(second.Open({}, error));
    EXPECT_EQ(error, "A window is already open");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    _window->PollEvents();
    EXPECT_TRUE(_window->QuitRequested());
    EXPECT_FALSE(_window->Paused());
}

}  // namespace
