/*
 * Feeds hand-made SDL events to SdlEvents and reads the outcome from the engine's Input and from
 * the pause, quit and size flags. Mouse points and finger fractions both have to come out as
 * drawable pixels counted from the lower left. Input is shared state, so the fixture resets it
 * before and after each test. No window is opened: the sizes are given by hand, and Apply is
 * called directly instead of going through SDL's queue.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/app/detail/SdlEvents.h"
#include "engine/platform/Input.h"

using engine::Input;
using engine::Vec2;

namespace {

// A 540 x 960 point window drawn at twice the pixels, as on a high-DPI phone.
class SdlTranslation : public ::testing::Test {
protected:
    engine::SdlEvents events;
    SdlTranslation() {
        Input::Reset();
        // Window size in points first, then the drawable in pixels; the factor of 2 between them
        // runs through the expected positions below.
        events.SetSizes({540, 960}, {1080, 1920});
    }
    ~SdlTranslation() override { Input::Reset(); }

    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events lay out their fields differently within the SDL_Event union, so
        // the position must go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        events.Apply(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, measured from the top
    // left.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        events.Apply(e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        events.Apply(e);
    }
};

TEST_F(SdlTranslation, MouseMapsToDrawablePixelsFromTheLowerLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);  // top-left point of the window
    EXPECT_TRUE(Input::PointerDown());
    // A point maps to its middle: (0 + 0.5) * 2 = 1 across, and 1920 - 1 = 1919 up. The far corner
    // gives 539.5 * 2 = 1079 and 1920 - 959.5 * 2 = 1.
    EXPECT_EQ(Input::PointerPosition(), Vec2(1, 1919));
    Mouse(SDL_MOUSEMOTION, 539, 959);  // bottom-right point
    EXPECT_EQ(Input::PointerPosition(), Vec2(1079, 1));
    EXPECT_TRUE(Input::PointerDown());
    Mouse(SDL_MOUSEBUTTONUP, 539, 959);
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
}

TEST_F(SdlTranslation, FirstFingerDrivesThePointerAndEachFingerIsItsOwnPointer) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    EXPECT_TRUE(Input::PointerDown());
    // 0.25 * 1080 = 270, and (1 - 0.25) * 1920 = 1440. The second finger must leave this position
    // alone.
    EXPECT_EQ(Input::PointerPosition(), Vec2(270, 1440));
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of a touch
    EXPECT_EQ(Input::PointerPosition(), Vec2(270, 1440));
    std::vector<engine::Pointer> pointers = Input::Pointers();
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_NE(pointers[0].id, pointers[1].id);
    // 0.8 * 1080 = 864 and 0.2 * 1920 = 384; fractions such as 0.8 are not exact in floating
    // point, hence the tolerance.
    EXPECT_NEAR(pointers[1].position.x, 864, 1e-3);
    EXPECT_NEAR(pointers[1].position.y, 384, 1e-3);
    EXPECT_TRUE(pointers[1].down);
    Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    EXPECT_TRUE(Input::PointerDown());
    // A lifted finger stays in the list, marked as released, so the game can still see the lift.
    EXPECT_TRUE(Input::Pointers()[1].released);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    EXPECT_FALSE(Input::PointerDown());
    // The lift carries a position of its own, and the pointer moves there: half of 1080 and half
    // of 1920.
    EXPECT_EQ(Input::PointerPosition(), Vec2(540, 960));
    // A finger coming down in the same frame as the lifts is a new pointer of its own.
    Finger(SDL_FINGERDOWN, 8, 0, 1);
    EXPECT_EQ(Input::PointerPosition(), Vec2(0, 0));
    pointers = Input::Pointers();
    // The two lifted fingers are still listed beside the new one. SDL uses finger id 8 again, yet
    // the pointer gets a fresh id and is not mistaken for the earlier touch.
    ASSERT_EQ(pointers.size(), 3u);
    EXPECT_TRUE(pointers[2].pressed);
    EXPECT_NE(pointers[2].id, pointers[1].id);
}

TEST_F(SdlTranslation, LosingTheWindowLiftsEveryFinger) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.75f, 0.25f);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // No finger-up event is sent here, so losing focus alone has to end the touches.
    for (const engine::Pointer& p : Input::Pointers())
        EXPECT_FALSE(p.down);
    EXPECT_FALSE(Input::PointerDown());
}

TEST_F(SdlTranslation, TurningThePhoneOrChangingDisplaysReadsTheSizeAgain) {
    for (Uint8 displayEvent : {SDL_DISPLAYEVENT_ORIENTATION, SDL_DISPLAYEVENT_CONNECTED}) {
        SDL_Event turned{};
        turned.type = SDL_DISPLAYEVENT;
        turned.display.event = displayEvent;
        events.Apply(turned);
        EXPECT_TRUE(events.TakeSizeChanged()) << static_cast<int>(displayEvent);
        // Taking the flag clears it, so one change is reported once.
        EXPECT_FALSE(events.TakeSizeChanged());
    }
}

TEST_F(SdlTranslation, LosingTheWindowPausesAndLetsGo) {
    // A button and a key are held when focus goes. Their release would go to another window, so
    // both must be let go here or they would stay stuck down.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_D;
    events.Apply(key);
    ASSERT_TRUE(Input::KeyDown(engine::Key::D));

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(events.Paused());
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_FALSE(Input::KeyDown(engine::Key::D));
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(events.Paused());

    // Minimizing and restoring pause and resume in the same way as losing and gaining focus.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(events.Paused());
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(events.Paused());
    EXPECT_FALSE(events.QuitRequested());

    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_TRUE(events.TakeSizeChanged());
    EXPECT_FALSE(events.TakeSizeChanged());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.Apply(quit);
    EXPECT_TRUE(events.QuitRequested());
}

}  // namespace

TEST_F(SdlTranslation, ThePauseKeysArriveByScancode) {
    struct Case {
        SDL_Scancode code;
        engine::Key key;
    };
    for (Case c :
         {Case{SDL_SCANCODE_ESCAPE, engine::Key::Escape}, Case{SDL_SCANCODE_P, engine::Key::P},
          Case{SDL_SCANCODE_AC_BACK, engine::Key::Back}}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        // Only the scancode is filled in and the key symbol stays 0, so the mapping cannot depend
        // on the keyboard layout.
        key.key.keysym.scancode = c.code;
        events.Apply(key);
        EXPECT_TRUE(Input::KeyPressedThisFrame(c.key)) << static_cast<int>(c.code);
        key.type = SDL_KEYUP;
        events.Apply(key);
        EXPECT_FALSE(Input::KeyDown(c.key));
        // Ends the frame so that the next key is checked in a frame of its own.
        Input::EndFrame();
    }
}
