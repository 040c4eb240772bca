/*
 * Opens real windows and checks what the rest of the engine sees of them: the screen size, the
 * camera's aspect, the kind of GL context, the multisampling and the remembered renderer. The
 * first tests share the suite's window, while the later ones open their own, one at a time,
 * because a second Open fails while a window is open. Where no window can be opened, the tests
 * that open their own skip instead of failing. What is expected of multisampling depends on
 * whether the context really obtained is a software renderer, so that is asked only after Open.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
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
    EXPECT_FALSE(second.Open(TestWindowSettings(), error));
    EXPECT_EQ(error, "A window is already open");

    // The event only waits in SDL's queue; QuitRequested turns true once PollEvents has read it.
    // Quitting is not a pause.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    _window->PollEvents();
    EXPECT_TRUE(_window->QuitRequested());
    EXPECT_FALSE(_window->Paused());
}

// Polls until the drawable reaches `width` x `height`; the X server answers a resize later.
bool WaitForScreen(engine::Window& window, int width, int height) {
    // 200 tries 10 ms apart give the X server about 2 seconds before the wait fails.
    constexpr int kAttempts = 200;
    for (int i = 0; i < kAttempts; ++i) {
        window.PollEvents();
        if (engine::Screen::Width() == width && engine::Screen::Height() == height)
            return true;
        SDL_Delay(10);
    }
    return false;
}

TEST_F(GlWindow, ResizingChangesTheScreenAndWhatTheCameraSees) {
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    int points = 0, pixels = 0;
    SDL_GetWindowSize(sdlWindow, &points, nullptr);
    SDL_GL_GetDrawableSize(sdlWindow, &pixels, nullptr);
    // SDL sets window sizes in points while Screen counts pixels. A 540 point window with 1080
    // pixels has a density of 2, so 720 x 480 points are awaited as 1440 x 960 pixels. Without a
    // width to divide by, 1 is used.
    const int density = points > 0 ? pixels / points : 1;

    SDL_SetWindowSize(sdlWindow, 720, 480);
    ASSERT_TRUE(WaitForScreen(*_window, 720 * density, 480 * density));
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.5f);

    // Also puts the shared window back to its portrait size for the tests after this one.
    SDL_SetWindowSize(sdlWindow, 540, 960);
    ASSERT_TRUE(WaitForScreen(*_window, 540 * density, 960 * density));
    EXPECT_FLOAT_EQ(camera.Aspect(), 540.0f / 960);
}

// Opens windows of its own, so it cannot share the suite's window.
TEST(GlWindowProfiles, EachProfileGetsItsOwnKindOfContext) {
    // The profile asked for and the one expected; they differ only for Auto, which has to settle
    // on Core.
    struct Case {
        engine::GlProfile asked;
        engine::GlProfile got;
    };
    // Core first: a display without it is no display for these tests; one with it has ES too.
    bool first = true;
    for (Case c : {Case{engine::GlProfile::Core, engine::GlProfile::Core},
                   Case{engine::GlProfile::Es, engine::GlProfile::Es},
                   Case{engine::GlProfile::Auto, engine::GlProfile::Core}}) {
        // Settings and window live for one pass of the loop, so the window is gone before the next
        // Open, which would otherwise be refused.
        engine::WindowSettings settings = TestWindowSettings();
        settings.gl = c.asked;
        engine::Window window;
        std::string error;
        const bool opened = window.Open(settings, error);
        // Only the first failure can mean that there is no display. Once Core has opened, a later
        // profile that does not open is a real failure.
        if (!opened && first)
            GTEST_SKIP() << "No window: " << error;
        first = false;
        ASSERT_TRUE(opened) << error;
        EXPECT_EQ(window.Profile(), c.got);
        const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // rfind from position 0 tests the prefix alone. An ES context starts its version string
        // with these words, a desktop one with the number.
        EXPECT_EQ(version.rfind("OpenGL ES 3.", 0) == 0, c.got == engine::GlProfile::Es) << version;
        EXPECT_EQ(epoxy_is_desktop_gl(), c.got == engine::GlProfile::Core) << version;
        EXPECT_TRUE(engine::RenderSystem::HasContext()) << "the shaders built";
    }
}

TEST(GlWindowSamples, DefaultIsOffOnASoftwareRendererAndAskedCountsAreKept) {
    engine::WindowSettings settings = TestWindowSettings();
    std::string error;
    engine::Window window;
    if (!window.Open(settings, error))
        GTEST_SKIP() << "No window: " << error;
    // Asks the current context, so the window must still be open.
    const bool software = engine::GraphicsContext::SoftwareRenderer();
    if (software)
        EXPECT_EQ(window.Samples(), 0);
    else
        EXPECT_GT(window.Samples(), 0) << "hardware keeps the default multisampling";
    window.Close();

    // An explicit 0 has to turn multisampling off on hardware as well, unlike the default.
    settings.samples = 0;
    ASSERT_TRUE(window.Open(settings, error)) << error;
    EXPECT_EQ(window.Samples(), 0);
    window.Close();

    // Asked for, multisampling stays even on a software renderer (where the display offers it).
    settings.samples = 4;
    ASSERT_TRUE(window.Open(settings, error)) << error;
    // The display may have no 4-sample format, in which case the window opens without
    // multisampling; any other count is wrong.
    EXPECT_TRUE(window.Samples() == 4 || window.Samples() == 0) << window.Samples();
    if (software)
        RecordProperty("softwareSamples", window.Samples());
}

// The hint only orders the tries: whatever the file says, the window gets the default
// multisampling of the renderer it really has, and the file ends up saying which that is.
TEST(GlWindowSamples, TheRendererHintIsCheckedAndMended) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() /
                            ("rotorguard-window-hint-" +
                             std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder);
    engine::WindowSettings settings = TestWindowSettings();
    settings.hintFolder = folder;
    for (const char* kept : {"", "software\n", "hardware\n", "garbage\0\1"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Open looks for it.
        std::ofstream(folder / "renderer", std::ios::binary) << kept;
        engine::Window window;
        std::string error;
        if (!window.Open(settings, error)) {
            // GTEST_SKIP returns from the test, so the folder has to be removed first.
            fs::remove_all(folder);
            GTEST_SKIP() << "No window: " << error;
        }
        const bool software = engine::GraphicsContext::SoftwareRenderer();
        if (software)
            EXPECT_EQ(window.Samples(), 0) << '"' << kept << '"';
        else
            EXPECT_GT(window.Samples(), 0) << '"' << kept << '"';
        EXPECT_TRUE(engine::RenderSystem::HasContext());
        std::ifstream file(folder / "renderer", std::ios::binary);
        // Reads the raw bytes, so the comparison covers the closing newline too.
        const std::string text(std::istreambuf_iterator<char>(file), {});
        EXPECT_EQ(text, software ? "software\n" : "hardware\n") << '"' << kept << '"';
    }
    fs::remove_all(folder);
}

}  // namespace
