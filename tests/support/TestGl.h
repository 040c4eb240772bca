#pragma once
// The OpenGL profile the window tests run on. scripts/test runs them once as they are and once
// with ROTORGUARD_TEST_GL=es, so every screenshot and windowed raid is drawn on both profiles.
#include <cstdlib>
#include <string>

#include "engine/app/Window.h"

// "es", "core" or "" (the window's own choice).
inline std::string TestGlName() {
    const char* name = std::getenv("ROTORGUARD_TEST_GL");
    return name ? name : "";
}

inline engine::GlProfile TestGlProfile() {
    const std::string name = TestGlName();
    if (name == "es")
        return engine::GlProfile::Es;
    if (name == "core")
        return engine::GlProfile::Core;
    return engine::GlProfile::Auto;
}

// Hidden test windows on the profile under test.
inline engine::WindowSettings TestWindowSettings() {
    engine::WindowSettings settings;
    settings.visible = false;
    settings.gl = TestGlProfile();
    return settings;
}
