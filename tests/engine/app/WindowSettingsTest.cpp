#include <gtest/gtest.h>

#include "engine/app/Window.h"

namespace {

using engine::WindowSettings;

TEST(WindowSettings, OnlyAPortraitDisplayOfAPhonesWidthIsFilled) {
    struct Case {
        int width, height;
        bool phone;
    };
    const Case cases[] = {
        {720, 1440, true},                         // PinePhone
        {1080, 2340, true},                        // a common Android-class panel
        {1440, 3200, true},                        // the widest phones
        {1600, 2560, false},                       // a portrait tablet
        {1280, 1024, false},                       // a desktop
        {1920, 1080, false}, {1080, 1080, false},  // square: not portrait
        {2160, 3840, false},                       // a monitor turned on its side
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowSettings::PhoneDisplay(c.width, c.height), c.phone)
            << c.width << "x" << c.height;
    }
}

}  // namespace
