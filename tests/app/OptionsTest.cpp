#include <gtest/gtest.h>

#include "app/Options.h"

TEST(Options, ReadsEveryOption) {
    ParseResult r =
        ParseOptions({"--headless", "--frames", "120", "--prefs", "/tmp/p.db", "--seed", "7",
                      "--scene", "level_02", "--set-pref", "level=10", "--set-pref", "money=-5"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.prefsPath, "/tmp/p.db");
    EXPECT_EQ(o.seed, 7ul);
    EXPECT_EQ(o.scene, "level_02");
    ASSERT_EQ(o.setPrefs.size(), 2u);
    EXPECT_EQ(o.setPrefs[0], (std::pair<std::string, int>{"level", 10}));
    EXPECT_EQ(o.setPrefs[1], (std::pair<std::string, int>{"money", -5}));
}

TEST(Options, BadValuesNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "--frames: \"ten\""},
        {{"--frames", "-3"}, "--frames"},
        {{"--seed", "x1"}, "--seed"},
        {{"--scene"}, "--scene"},
        {{"--prefs", ""}, "--prefs"},
        {{"--set-pref", "level"}, "--set-pref: \"level\""},
        {{"--set-pref", "=3"}, "--set-pref"},
        {{"--set-pref", "level=99999999999"}, "32-bit"},
        {{"--set-pref", "level=1.5"}, "--set-pref"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--" + std::string(100'000, 'x')}, "unknown option \"--xxx"},
        {{"--seed", std::string(100'000, '9') + "x"}, "--seed: \"999"},
        {{"--screenshot"}, "--screenshot needs a PNG file path"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window"},
        {{"--frames", "0", "--screenshot", "a.png"}, "--frames is 0"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos)
            << "args[0]=" << c.args[0].substr(0, 20) << " error=" << r.error;
        EXPECT_LT(r.error.size(), 200u) << "quoted input is cut";
    }
}
