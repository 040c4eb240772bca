/*
 * Feeds argument lists to ParseOptions and checks either the parsed fields or the error text that
 * comes back in its ParseResult. For lines with several options an ASSERT on the empty error comes
 * before the field checks, so a refused line stops the test with its message. The help and version
 * texts are compared as strings.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

#include <regex>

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
    // The text is split at "=" into a key and an int; the next pair shows that a negative value is
    // accepted.
    EXPECT_EQ(o.setPrefs[0], (std::pair<std::string, int>{"level", 10}));
    EXPECT_EQ(o.setPrefs[1], (std::pair<std::string, int>{"money", -5}));

    ParseResult input = ParseOptions({"--record", "in.txt", "--replay", "old.txt"});
    ASSERT_EQ(input.error, "");
    EXPECT_EQ(input.options.recordPath, "in.txt");
    EXPECT_EQ(input.options.replayPath, "old.txt");
}

TEST(Options, DebugShowsThePanelsButtonAndIsOffByDefault) {
    EXPECT_FALSE(ParseOptions({}).options.debug);
    ParseResult r = ParseOptions({"--debug", "--headless"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.debug);
    // The exact run of spaces matters: it pins the column where descriptions begin.
    EXPECT_NE(UsageText().find("  --debug               show the debug panel's button"),
              std::string::npos);
}

TEST(Options, BadValuesNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // Each fragment is only part of the expected message. Cases that test --raids itself also pass
    // --autoplay, so its absence is not what is being reported. 99999999999 is beyond the 32-bit
    // maximum of 2147483647, and the 100,000-character arguments exercise the shortening of quoted
    // input.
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
        {{"--msaa"}, "--msaa needs a number of samples"},
        {{"--msaa", "3"}, "--msaa: \"3\" is not 0, 2, 4 or 8 samples"},
        {{"--msaa", "-4"}, "--msaa: \"-4\""},
        {{"--autoplay", "--raids"}, "--raids needs a number of raids"},
        {{"--autoplay", "--raids", "0"}, "--raids: \"0\" is not a number of raids"},
        {{"--raids", "3"}, "add --autoplay"},
        {{"--autoplay", "--start"}, "leave out --start"},
        {{"--record"}, "--record needs a file path"},
        {{"--replay", ""}, "--replay needs a file path"},
        {{"--content"}, "--content needs a folder"},
        {{"--content", ""}, "--content needs a folder"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        // The option name is cut to 20 characters here too, or a failure on a huge argument would
        // flood the test log.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos)
            << "args[0]=" << c.args[0].substr(0, 20) << " error=" << r.error;
        // The limit holds for every case, so an error may quote only the beginning of a long
        // argument.
        EXPECT_LT(r.error.size(), 200u) << "quoted input is cut";
    }
}

TEST(Options, MsaaTakesTheSampleCounts) {
    // Zero is a valid count, unlike 3 and -4 in the table of bad values.
    for (int samples : {0, 2, 4, 8}) {
        ParseResult r = ParseOptions({"--msaa", std::to_string(samples)});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.msaa, samples);
    }
    // An unset optional keeps "not given" apart from an explicit 0.
    EXPECT_EQ(ParseOptions({}).options.msaa, std::nullopt) << "the saved or default one";
}

TEST(Options, AutoplayPlaysOneRaidUnlessToldMore) {
    ParseResult one = ParseOptions({"--autoplay"});
    ASSERT_EQ(one.error, "");
    EXPECT_TRUE(one.options.autoplay);
    // The parser leaves the count unset and does not fill in 1, so a reader of the options must
    // handle the missing value.
    EXPECT_EQ(one.options.raids, std::nullopt);
    ParseResult five = ParseOptions({"--autoplay", "--raids", "5", "--headless"});
    ASSERT_EQ(five.error, "");
    EXPECT_EQ(five.options.raids, 5);
}

TEST(Options, HelpListsEveryOptionInOneColumn) {
    const std::string help = UsageText();
    // Descriptions start after 24 characters: "  --headless" takes 12 and is padded with 12
    // spaces. The --bake-textures entry is already longer than that, so two spaces follow it and
    // its continuation line returns to the column.
    for (const char* line : {"  --headless            run without a window",
                             "  --msaa N              multisampling of the window",
                             "  --bake-textures TEMPLATE...  render each template",
                             "\n                        Prefabs/Effects/Explosion"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
    // The space after "-h" is needed, because "--headless" and "--help" both contain "-h".
    EXPECT_EQ(help.find("-h "), std::string::npos) << "the short --help is not listed";
    EXPECT_TRUE(ParseOptions({"-h"}).options.help);
}

TEST(Options, ContentAndVersion) {
    ParseResult r = ParseOptions({"--content", "/opt/content", "--headless"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.contentDir, "/opt/content");
    // Empty can only mean that no folder was given, since an explicit empty --content is an error.
    EXPECT_EQ(ParseOptions({}).options.contentDir, "") << "the usual search";
    EXPECT_TRUE(ParseOptions({"--version"}).options.version);
    // regex_match must cover the whole string, so a suffix or a trailing newline would fail.
    EXPECT_TRUE(std::regex_match(VersionText(), std::regex(R"(rotorguard \d+\.\d+\.\d+)")))
        << VersionText();
}
