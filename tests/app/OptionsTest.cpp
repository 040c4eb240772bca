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

    ParseResult input = ParseOptions({"--record", "in.txt", "--replay", "old.txt"});
    ASSERT_EQ(input.error, "");
    EXPECT_EQ(input.options.recordPath, "in.txt");
    EXPECT_EQ(input.options.replayPath, "old.txt");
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
        {{"--screenshot"}, "--screenshot needs a PNG file path"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window"},
        {{"--frames", "0", "--screenshot", "a.png"}, "--frames is 0"},
        {{"--record"}, "--record needs a file path"},
        {{"--replay", ""}, "--replay needs a file path"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos)
            << "args[0]=" << c.args[0] << " error=" << r.error;
    }
}
