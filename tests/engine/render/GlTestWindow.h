#pragma once
// Fixture for tests that draw: one hidden window with an OpenGL context for the whole suite.
// Without a display (no X server) every test of the suite skips itself. Run them under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" rotorguard_tests --gtest_filter='Gl*'
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "tests/support/TestGl.h"
#include "tests/support/TestWorld.h"

class GlTestWindow : public TestWorld {
public:
    static void SetUpTestSuite() {
        auto window = std::make_unique<engine::Window>();
        if (window->Open(TestWindowSettings(), _whyNot))
            _window = std::move(window);
    }
    static void TearDownTestSuite() { _window.reset(); }

protected:
    void SetUp() override {
        // A run that names its profile (scripts/test's ES pass) has a display to draw on.
        if (!_window && !TestGlName().empty())
            GTEST_FAIL() << "No " << TestGlName() << " window: " << _whyNot;
        if (!_window)
            GTEST_SKIP() << "No window to draw in: " << _whyNot;
    }

    static inline std::unique_ptr<engine::Window> _window;
    static inline std::string _whyNot;
};
