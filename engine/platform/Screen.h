#pragma once
// The size of what the game draws on, in pixels (the window's drawable area, which on a high-DPI
// display is larger than its size in window points). Headless runs keep a fixed size, 540 x 960
// (portrait) unless set otherwise.
namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width();
    static int Height();
    // The window calls this when it opens or resizes; headless runs and tests may call it at any
    // time. Sizes below 1 are taken as 1.
    static void SetSize(int width, int height);
};

}  // namespace engine
