// The first level, played by the real executable as someone playing for the first time aims:
// late, drifting, overshooting, lifting the finger. The first raid is won all the same.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunExecutable.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

TEST(NewcomerRun, ANewcomerWinsTheFirstLevel) {
    for (int seed : {1, 2, 3}) {
        prefs_test::TempFolder folder;
        ExecutableRun run = RunExecutable(
            "--headless --scene level_01 --autoplay --autoplay-skill newcomer --seed " +
            std::to_string(seed) + " --prefs " + (folder / "progress.db").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("raid=1 scene=level_01 result=won"), std::string::npos)
            << "seed " << seed << ": " << run.output;
    }
}

TEST(NewcomerRun, AnUnknownSkillIsNamed) {
    ExecutableRun run = RunExecutable("--headless --autoplay --autoplay-skill expert");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--autoplay-skill: \"expert\" is not a skill (good or newcomer)"),
              std::string::npos)
        << run.output;
    run = RunExecutable("--headless --autoplay-skill newcomer");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("add --autoplay"), std::string::npos) << run.output;
}
